#include "changes/GameTable.h"
#include "changes/TableEdits.h"
#include "changes/TableText.h"
#include "tests/changes/TableFixture.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"

#include <gtest/gtest.h>

namespace {

// Reads `files` as import does and applies them to a copy of `image`; fails on any problem.
RomImage Imported(const RomImage& image, const std::vector<std::pair<QString, QByteArray>>& files) {
    EditSet edits(image);
    for (const auto& [name, text] : files) {
        edits.Read(name, text);
    }
    for (const EditProblem& problem : edits.Problems()) {
        ADD_FAILURE() << problem.Text().toStdString();
    }
    RomImage result = image;
    edits.Apply(result);
    return result;
}

class RoundTripTest : public testing::TestWithParam<bool> {
protected:
    RomImage image_ = GetParam() ? fixture::HostileImage() : fixture::LaidOutImage();
};

TEST_P(RoundTripTest, JsonExportImportsToTheIdenticalImage) {
    const RomImage result = Imported(image_, {{"all.json", ExportJson(image_, GameTables())}});
    EXPECT_EQ(fixture::ChangedOffsets(image_, result), std::vector<std::size_t>{});
}

TEST_P(RoundTripTest, CsvExportOfEachTableImportsToTheIdenticalImage) {
    std::vector<std::pair<QString, QByteArray>> files;
    for (const GameTable* table : GameTables()) {
        files.emplace_back(table->Key() + ".csv", ExportCsv(image_, *table));
    }
    const RomImage result = Imported(image_, files);
    EXPECT_EQ(fixture::ChangedOffsets(image_, result), std::vector<std::size_t>{});
}

INSTANTIATE_TEST_SUITE_P(Images, RoundTripTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Hostile" : "LaidOut"; });

TEST(EditedExportTest, WritesExactlyTheEditedFieldsBytes) {
    const RomImage image = fixture::LaidOutImage();
    QByteArray json = ExportJson(image, GameTables());
    json = fixture::WithJsonValue(json, "armor", "Tanned Hide", "Defense", "1C");
    json = fixture::WithJsonValue(json, "weapons", "Sword of Water", "2 Charge Damage", "20");
    json = fixture::WithJsonValue(json, "golddrops", "#3", "Drop Amount", "FF");
    json = fixture::WithJsonValue(json, "monsters", "(80) Blue Slime", "HP", "14");
    json = fixture::WithJsonValue(json, "monsters", "(80) Blue Slime", "Thunder", "1");
    json = fixture::WithJsonValue(json, "monsters", "(80) Blue Slime", "Gold Drop", "A");
    // Monster 16 (0x1AEB4 = 110260, after the 164 bytes of monsters 0 to 15) has the full layout
    // and 25 bytes: 0F moves fields 12 to 24 one byte down.
    json = fixture::WithJsonValue(json, "monsters", "(16) 110260", "Unknown 8", "F");
    json = fixture::WithJsonValue(json, "shops", "Leaf - Items", "Slot #2 Item", "49");
    json = fixture::WithJsonValue(json, "shops", "Leaf - Items", "Slot #2 Price", "1234");
    const RomImage result = Imported(image, {{"edited.json", json}});

    RomImage expected = image;
    expected[0x34BD1] = 0x1C;  // Tanned Hide's defense
    expected[0x1B064] = 0x20;  // Sword of Water, 2 charges
    expected[0x34BF2] = 0xFF;  // gold drop #3, low byte only
    // Blue Slime (24 bytes, full layout): HP at position 8; field 20 at position 20 keeps Earth,
    // Fire and Water, gains Thunder (bit 3) and gold drop entry A (the high four bits).
    const std::size_t slime = fixture::RecordOffsetIn(image, 80);
    expected[slime + 8] = 0x14;
    expected[slime + 20] = static_cast<std::uint8_t>((image[slime + 20] & 0x07) | 0x08 | 0xA0);
    // Monster 16: field 10 becomes 0F, positions 12 to 24 move to 11 to 23, position 24 (field
    // 25, not given) keeps its byte.
    constexpr std::size_t kMonster16 = 0x1AEB4;
    expected[kMonster16 + 10] = 0x0F;
    for (std::size_t position = 11; position <= 23; ++position) {
        expected[kMonster16 + position] = image[kMonster16 + position + 1];
    }
    expected[0x21E39] = 0x49;  // Leaf - Items, slot 2, and its price low byte first
    expected[0x21E66] = 0x34;
    expected[0x21E67] = 0x12;

    EXPECT_EQ(fixture::ChangedOffsets(image, result), fixture::ChangedOffsets(image, expected));
    EXPECT_EQ(fixture::ChangedOffsets(expected, result), std::vector<std::size_t>{});
    EXPECT_EQ(result[0x34BD1], 0x1C);
    EXPECT_EQ(result[0x1B064], 0x20);
    EXPECT_EQ(result[0x34BF2], 0xFF);
    EXPECT_EQ(result[0x21E39], 0x49);
    EXPECT_EQ(result[0x21E66], 0x34);
    EXPECT_EQ(result[0x21E67], 0x12);
}

// As a spreadsheet or a Windows editor saves them: with a byte order mark, and for CSV with
// CR LF line ends.
TEST(EditedExportTest, TextWithAByteOrderMarkIsRead) {
    const RomImage image = fixture::LaidOutImage();
    const std::pair<QString, QByteArray> files[] = {
        {"sheet.csv",
         "\xEF\xBB\xBF"
         "armor,Defense\r\n\"Tanned Hide\",1c\r\n"},
        {"edits.json", "\xEF\xBB\xBF{\"armor\":[{\"entry\":\"Tanned Hide\",\"Defense\":\"1c\"}]}"},
        // Told apart by their text alone, as standard input is.
        {"<stdin>",
         "\xEF\xBB\xBF"
         "armor,Defense\n\"Tanned Hide\",1c\n"},
        {"<stdin>", "\xEF\xBB\xBF {\"armor\":[{\"entry\":\"Tanned Hide\",\"Defense\":\"1c\"}]}"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.second.toStdString());
        const RomImage result = Imported(image, {file});
        EXPECT_EQ(fixture::ChangedOffsets(image, result), std::vector<std::size_t>{0x34BD1});
        EXPECT_EQ(result[0x34BD1], 0x1C);
    }
}

// 31E1 is a number in exponent form to a spreadsheet (310): CSV gives it as a formula whose value
// is the text, and import reads both that formula and the text a spreadsheet saves from it.
TEST(EditedExportTest, CsvKeepsAValueASpreadsheetWouldTakeForANumberAsText) {
    const RomImage image = fixture::LaidOutImage();
    const RomImage priced = Imported(
        image, {{"price.json",
                 "{\"shops\": [{\"entry\": \"Leaf - Items\", \"Slot #2 Price\": \"31E1\"}]}"}});
    ASSERT_EQ(priced[0x21E66], 0xE1);
    ASSERT_EQ(priced[0x21E67], 0x31);

    const QByteArray csv = ExportCsv(priced, *FindGameTable(u"shops"));
    EXPECT_TRUE(csv.contains(",\"=\"\"31E1\"\"\",")) << csv.toStdString();
    EXPECT_EQ(fixture::ChangedOffsets(priced, Imported(image, {{"shops.csv", csv}})),
              std::vector<std::size_t>{});
    EXPECT_EQ(
        fixture::ChangedOffsets(
            priced, Imported(image, {{"saved.csv", "shops,Slot #2 Price\nLeaf - Items,31E1\n"}})),
        std::vector<std::size_t>{});
}

TEST(EditedExportTest, AFieldTheNewLayoutBringsInTakesTheGivenValue) {
    RomImage image = fixture::LaidOutImage();
    // Monster 17 (26 bytes, odd, right after monster 16's 25 at 0x1AEB4) has the short layout;
    // 5 brings Defense in at position 11.
    constexpr std::size_t offset = 0x1AECD;
    const QByteArray edits =
        "{\"monsters\": [{\"entry\": \"(17) 110285\", "
        "\"Unknown 8\": \"5\", \"Defense\": \"3D\"}]}";
    const RomImage result = Imported(image, {{"layout.json", edits}});
    EXPECT_EQ(result[offset + 10], 0x05);
    EXPECT_EQ(result[offset + 11], 0x3D);
    // The fields after it moved one byte up, their values kept.
    for (std::size_t position = 12; position < 26; ++position) {
        EXPECT_EQ(result[offset + position], image[offset + position - 1]) << position;
    }
}

// Monsters 82 and 83 share one record: an export lists its values under both entries.
class SharedRecordTest : public testing::Test {
protected:
    SharedRecordTest() { fixture::ShareMonsterRecord(image_, 83, 82); }

    [[nodiscard]] QString Label(int index) const { return monsters_.Entries(image_)[index].label; }
    // A whole export with the two entries' HP as given.
    [[nodiscard]] QByteArray ExportWithHp(std::uint8_t hp82, std::uint8_t hp83) const {
        QByteArray json = ExportJson(image_, GameTables());
        json = fixture::WithJsonValue(json, "monsters", Label(82), "HP", QString::number(hp82, 16));
        return fixture::WithJsonValue(json, "monsters", Label(83), "HP", QString::number(hp83, 16));
    }

    RomImage image_ = fixture::LaidOutImage();
    const GameTable& monsters_ = *FindGameTable(u"monsters");
    const std::size_t hp_ = fixture::RecordOffsetIn(image_, 82) + 8;
    const std::uint8_t old_ = image_[hp_];
    const std::uint8_t new_ = old_ ^ 0x55;
};

TEST_F(SharedRecordTest, AChangeByEitherEntryOrByBothAlikeIsWritten) {
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {new_, old_}, {old_, new_}, {new_, new_}};
    for (const auto& [hp82, hp83] : cases) {
        SCOPED_TRACE(std::to_string(hp82) + " " + std::to_string(hp83));
        const RomImage result = Imported(image_, {{"all.json", ExportWithHp(hp82, hp83)}});
        EXPECT_EQ(fixture::ChangedOffsets(image_, result), std::vector<std::size_t>{hp_});
        EXPECT_EQ(result[hp_], new_);
    }
}

TEST_F(SharedRecordTest, DifferentChangesAreRefusedNamingBothEntries) {
    EditSet json(image_);
    json.Read("all.json", ExportWithHp(new_, new_ ^ 1));
    const std::vector<EditProblem> problems = json.Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems.front().message.startsWith(
        "Monsters, " + Label(82) + ", HP: changed differently by " + Label(83) + " (all.json:"))
        << problems.front().Text().toStdString();

    EditSet csv(image_);
    csv.Read("hp.csv", "monsters,HP\n\"" + Label(82).toUtf8() + "\"," +
                           QByteArray::number(new_, 16) + "\n\"" + Label(83).toUtf8() + "\"," +
                           QByteArray::number(new_ ^ 1, 16) + "\n");
    ASSERT_EQ(csv.Problems().size(), 1u);
    EXPECT_EQ(csv.Problems().front().Text(), "hp.csv:2: Monsters, " + Label(82) +
                                                 ", HP: changed differently by " + Label(83) +
                                                 " (hp.csv:3), which shares this entry's bytes");
}

}  // namespace
