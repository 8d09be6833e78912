/*
 * Checks that tables exported as JSON or CSV and read back change the bytes they should and no
 * others. Text goes into an edit set, which collects problems and then writes its edits to a copy
 * of the image. An unedited export must leave the copy identical. An edited one must match what
 * the editors' save functions write for the same values, so the two paths check each other. The
 * remaining tests cover spreadsheet text and a monster record whose layout shifts.
 */
#include "cli/GameTable.h"
#include "cli/TableEdits.h"
#include "cli/TableText.h"
#include "editors/ArmorTable.h"
#include "editors/ByteTable.h"
#include "editors/GoldDropTable.h"
#include "editors/HexText.h"
#include "editors/WeaponTable.h"
#include "monsters/MonsterRecordCopy.h"
#include "shops/SlotSaveRules.h"
#include "tests/cli/CliFixture.h"
#include "tests/support/RomFixture.h"

#include <gtest/gtest.h>

namespace {

// Reads `files` as import does and applies them to a copy of `image`; fails on any problem.
RomImage Imported(const RomImage& image, const std::vector<std::pair<QString, QByteArray>>& files) {
    // The files share one edit set built on the unedited image, and nothing is written until the
    // last is read. Apply gets the copy, so `image` stays a clean baseline for ChangedOffsets.
    EditSet edits(image);
    for (const auto& [name, text] : files) {
        edits.Read(name, text);
    }
    // ADD_FAILURE does not return, so each problem is listed and the caller still gets an image to
    // compare.
    for (const EditProblem& problem : edits.Problems()) {
        ADD_FAILURE() << problem.Text().toStdString();
    }
    RomImage result = image;
    edits.Apply(result);
    return result;
}

class RoundTripTest : public testing::TestWithParam<bool> {
protected:
    // GetParam works in a member initializer because GoogleTest sets the parameter before it
    // constructs the test object.
    RomImage image_ = GetParam() ? fixture::HostileImage() : fixture::LaidOutImage();
};

TEST_P(RoundTripTest, JsonExportImportsToTheIdenticalImage) {
    const RomImage result = Imported(image_, {{"all.json", ExportJson(image_, GameTables())}});
    EXPECT_EQ(fixture::ChangedOffsets(image_, result), std::vector<std::size_t>{});
}

TEST_P(RoundTripTest, CsvExportOfEachTableImportsToTheIdenticalImage) {
    std::vector<std::pair<QString, QByteArray>> files;
    // One file per table, all read into a single edit set, so a table that disturbed another's
    // bytes would show up too.
    for (const GameTable* table : GameTables()) {
        files.emplace_back(table->Key() + ".csv", ExportCsv(image_, *table));
    }
    const RomImage result = Imported(image_, files);
    EXPECT_EQ(fixture::ChangedOffsets(image_, result), std::vector<std::size_t>{});
}

INSTANTIATE_TEST_SUITE_P(Images, RoundTripTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Hostile" : "LaidOut"; });

TEST(EditedExportTest, WritesExactlyWhatTheEditorsSaveFunctionsWrite) {
    const RomImage image = fixture::LaidOutImage();
    QByteArray json = ExportJson(image, GameTables());
    json = fixture::WithJsonValue(json, "armor", "Tanned Hide", "Defense", "1C");
    json = fixture::WithJsonValue(json, "weapons", "Sword of Water", "2 Charge Damage", "20");
    json = fixture::WithJsonValue(json, "golddrops", "#3", "Drop Amount", "FF");
    json = fixture::WithJsonValue(json, "monsters", "(80) Blue Slime", "HP", "14");
    // Thunder and Gold Drop share one byte, field 20, so the import must merge the two edits;
    // otherwise the later would undo the earlier.
    json = fixture::WithJsonValue(json, "monsters", "(80) Blue Slime", "Thunder", "1");
    json = fixture::WithJsonValue(json, "monsters", "(80) Blue Slime", "Gold Drop", "A");
    // Monster 16 has the full layout and 25 bytes: 0F moves fields 12 to 24 one byte down.
    json = fixture::WithJsonValue(json, "monsters",
                                  "(16) " + QString::number(MonsterRecordOffset(image, 16)),
                                  "Unknown 8", "F");
    json = fixture::WithJsonValue(json, "shops", "Leaf - Items", "Slot #2 Item", "49");
    json = fixture::WithJsonValue(json, "shops", "Leaf - Items", "Slot #2 Price", "1234");
    const RomImage result = Imported(image, {{"edited.json", json}});

    // The same values typed into the editors and saved.
    RomImage expected = image;
    SaveEntry(ArmorTable(), expected, 0x101, {"1C"});
    QStringList water;
    // A text without a value becomes an empty string instead of being skipped, which keeps the
    // list aligned with column indexes such as kCharge2.
    for (const auto& text : ShowEntry(WeaponTable(), expected, 3)) {
        water.append(text.value_or(QString()));
    }
    water[WeaponTable::kCharge2] = "20";
    SaveEntry(WeaponTable(), expected, 3, water);
    // The label "#3" counts from one, the index 2 from zero.
    SaveEntry(GoldDropTable(), expected, 2, {"FF"});
    MonsterRecordCopy copy;
    copy.Fill(expected);
    // Field 20 keeps its low three bits and takes Thunder as 0x08 and Gold Drop A as 0xA0: an old
    // 0x35 would become 0x05 | 0x08 | 0xA0 = 0xAD.
    for (const auto& [index, changes] :
         std::vector<std::pair<int, std::vector<std::pair<int, std::uint8_t>>>>{
             {80,
              {{8, 0x14},
               {20, static_cast<std::uint8_t>((copy.Record(80).values[20] & 0x07) | 0x08 | 0xA0)}}},
             {16, {{10, 0x0F}}}}) {
        MonsterFieldBytes bytes{};
        for (int k = 0; k < kMonsterFieldCount; ++k) {
            // Fields the record lacks stay zero in `bytes`; the others start from their present
            // values, so only the listed changes differ.
            if (copy.FieldPresent(static_cast<MonsterIndex>(index), k)) {
                bytes[k] = copy.Record(static_cast<MonsterIndex>(index)).values[k];
            }
        }
        for (const auto& [field, value] : changes) {
            bytes[field] = value;
        }
        copy.Save(expected, static_cast<MonsterIndex>(index), bytes);
    }
    std::array<SlotInput, kSlotCount> inputs{};
    const ShopRecord leaf = *ReadShop(image, 0x21E38);
    for (int s = 0; s < kSlotCount; ++s) {
        // Untouched slots go back as they were read, with prices as hexadecimal text, because
        // SaveShop takes all slots at once.
        inputs[s] = {leaf.items[s] == 0xFF, true, FormatHexByte(leaf.items[s]), -1,
                     QString::number(leaf.prices[s], 16)};
    }
    inputs[1] = {false, true, "49", -1, "1234"};
    SaveShop(expected, 0x21E38, inputs);

    // Two images can change the same offsets to different values, so the first check compares
    // where bytes changed and the second compares the bytes themselves.
    EXPECT_EQ(fixture::ChangedOffsets(image, result), fixture::ChangedOffsets(image, expected));
    EXPECT_EQ(fixture::ChangedOffsets(expected, result), std::vector<std::size_t>{});
    // Literal bytes catch a mistake both paths share, such as neither writing anything.
    EXPECT_EQ(result[0x34BD1], 0x1C);
    EXPECT_EQ(result[0x1B064], 0x20);
    EXPECT_EQ(result[0x34BF2], 0xFF);
    EXPECT_EQ(result[0x21E39], 0x49);
    // Prices take two bytes each, low byte first: slot #2 starts 2 bytes in, and 0x1234 is stored
    // as 34 12.
    EXPECT_EQ(ReadLe16(result, 0x21E64 + 2), 0x1234);
}

TEST(EditedExportTest, CsvFromASpreadsheetWithByteOrderMarkAndCrLfIsRead) {
    const RomImage image = fixture::LaidOutImage();
    // The header's first cell names the table, so the file name need not. The literal is split
    // after \xBF because the "a" of "armor" would otherwise be read as another hex digit of the
    // escape.
    const RomImage result = Imported(image, {{"sheet.csv",
                                              "\xEF\xBB\xBF"
                                              "armor,Defense\r\n\"Tanned Hide\",1c\r\n"}});
    EXPECT_EQ(fixture::ChangedOffsets(image, result), std::vector<std::size_t>{0x34BD1});
    EXPECT_EQ(result[0x34BD1], 0x1C);
}

TEST(EditedExportTest, AFieldTheNewLayoutBringsInTakesTheGivenValue) {
    RomImage image = fixture::LaidOutImage();
    // Monster 17 (26 bytes, odd) has the short layout; 5 brings Defense in at position 11.
    const std::size_t offset = MonsterRecordOffset(image, 17);
    const QString label = "(17) " + QString::number(offset);
    // Defense has no byte of its own until Unknown 8 becomes 5, so both values come in one entry
    // and must be resolved together.
    const QByteArray edits = "{\"monsters\": [{\"entry\": \"" + label.toUtf8() +
                             "\", \"Unknown 8\": \"5\", \"Defense\": \"3D\"}]}";
    const RomImage result = Imported(image, {{"layout.json", edits}});
    EXPECT_EQ(result[offset + 10], 0x05);
    EXPECT_EQ(result[offset + 11], 0x3D);
    // The fields after it moved one byte up, their values kept.
    for (int position = 12; position < MonsterRecordLength(17); ++position) {
        EXPECT_EQ(result[offset + position], image[offset + position - 1]) << position;
    }
}

}  // namespace
