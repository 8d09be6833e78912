/*
 * Checks the byte tables without a dialog: the labels, values and offsets they list, and what
 * SaveEntry and ResetEntry do to an image. Typed turns texts into the optional bytes a save takes,
 * and ExpectTable compares a whole table with the expected rows. The save and reset tests work on
 * local images and compare them with a copy taken beforehand, so a stray write shows up too.
 */
#include "common/HexText.h"
#include "editors/ArmorTable.h"
#include "editors/GoldDropTable.h"
#include "editors/WeaponTable.h"
#include "tests/support/RomFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

// The bytes the editor's data fields give for `texts` typed into them.
FieldBytes Typed(std::initializer_list<const char*> texts) {
    FieldBytes bytes;
    for (const char* text : texts) {
        // A text without a number still takes a slot, as an empty optional, so positions stay
        // matched to fields: "" in second place skips field 1 and moves nothing.
        bytes.push_back(ParseHexByte(QString::fromLatin1(text)));
    }
    return bytes;
}

// One expected table row. `value` is the key passed to FieldOffset, not the row's position: Tanned
// Hide is row 1 but has key 0x101.
struct EntryRow {
    const char* label;
    std::uint32_t value;
    std::vector<std::optional<std::size_t>> offsets;  // per field; none where it does not apply
};

// The order of `rows` matters, since entry i is compared with row i. The ASSERTs guard the
// indexing that follows them and return only from this helper, so the calling test carries on
// after a failure.
void ExpectTable(const ByteTable& table, const std::vector<EntryRow>& rows) {
    const std::vector<TableEntry> entries = table.Entries();
    ASSERT_EQ(entries.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].label);
        EXPECT_EQ(entries[i].label, QString::fromLatin1(rows[i].label));
        EXPECT_EQ(entries[i].value, rows[i].value);
        ASSERT_EQ(table.FieldCount(), static_cast<int>(rows[i].offsets.size()));
        for (int field = 0; field < table.FieldCount(); ++field) {
            EXPECT_EQ(table.FieldOffset(entries[i].value, field), rows[i].offsets[field])
                << "field " << field;
        }
    }
}

// Armor keys start at 0x100 and shield keys at 0x200, yet the bytes run on without a gap: Psycho
// Armor, 0x108, is at 0x34BD8 and No Shield, 0x200, at 0x34BD9.
TEST(ByteTables, ArmorEntriesAndOffsets) {
    ExpectTable(ArmorTable(), {
                                  {"No Armor", 0x100, {0x34BD0}},
                                  {"Tanned Hide", 0x101, {0x34BD1}},
                                  {"Leather Armor", 0x102, {0x34BD2}},
                                  {"Bronze Armor", 0x103, {0x34BD3}},
                                  {"Platinum Armor", 0x104, {0x34BD4}},
                                  {"Soldier Suit", 0x105, {0x34BD5}},
                                  {"Ceramic Suit", 0x106, {0x34BD6}},
                                  {"Battle Armor", 0x107, {0x34BD7}},
                                  {"Psycho Armor", 0x108, {0x34BD8}},
                                  {"No Shield", 0x200, {0x34BD9}},
                                  {"Carapace Shield", 0x201, {0x34BDA}},
                                  {"Bronze Shield", 0x202, {0x34BDB}},
                                  {"Platinum Shield", 0x203, {0x34BDC}},
                                  {"Mirrored Shield", 0x204, {0x34BDD}},
                                  {"Ceramic Shield", 0x205, {0x34BDE}},
                                  {"Sacred Shield", 0x206, {0x34BDF}},
                                  {"Battle Shield", 0x207, {0x34BE0}},
                                  {"Psycho Shield", 0x208, {0x34BE1}},
                              });
}

// The first and last fields run on by weapon, five bytes each from 0x34BE2 and 0x34BE8, which
// leaves 0x34BE7 in neither. The charge offsets follow no fixed step, so they have to be spelled
// out.
TEST(ByteTables, WeaponEntriesAndOffsets) {
    const std::nullopt_t none = std::nullopt;
    ExpectTable(WeaponTable(),
                {
                    {"No Weapon", 0, {0x34BE2, none, none, none, 0x34BE8}},
                    {"Sword of Wind", 1, {0x34BE3, 0x1AFFF, 0x1B018, 0x1B032, 0x34BE9}},
                    {"Sword of Fire", 2, {0x34BE4, 0x1B09B, 0x1B0E6, 0x1B104, 0x34BEA}},
                    {"Sword of Water", 3, {0x34BE5, 0x1B04B, 0x1B064, 0x1B07D, 0x34BEB}},
                    {"Sword of Thunder", 4, {0x34BE6, 0x1B123, 0x1B13C, 0x1B16C, 0x34BEC}},
                });
}

TEST(ByteTables, GoldDropEntriesAndOffsets) {
    std::vector<EntryRow> rows;
    const char* labels[] = {"#1", "#2",  "#3",  "#4",  "#5",  "#6",  "#7",  "#8",
                            "#9", "#10", "#11", "#12", "#13", "#14", "#15", "#16"};
    for (std::uint32_t i = 0; i < 16; ++i) {
        // Amounts are two bytes apart and only the first byte is a field: key 15 gives 0x34BEE +
        // 30 = 0x34C0C.
        rows.push_back({labels[i], i, {0x34BEE + 2 * i}});
    }
    ExpectTable(GoldDropTable(), rows);

    RomImage rom{};
    // The low byte comes first: 0x2C + 0x01 * 256 = 0x12C, read at 0x34BEE + 2 * 2.
    rom[0x34BF2] = 0x2C;
    rom[0x34BF3] = 0x01;
    EXPECT_EQ(GoldDropTable::Amount(rom, 2), 0x12C);
}

// Every byte that differs between the images lies at one of `allowed`.
void ExpectChangesWithin(const RomImage& before, const RomImage& after,
                         const std::vector<std::size_t>& allowed) {
    // Works one way only: an allowed byte that kept its value passes, as happens when a save
    // writes what was already there. The callers check the written values themselves.
    for (std::size_t offset : fixture::ChangedOffsets(before, after)) {
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), offset), allowed.end())
            << "changed " << std::hex << offset;
    }
}

TEST(ByteTables, SaveWritesOnlyTheEntrysBytesAndSkipsTextsWithoutANumber) {
    const RomImage before = fixture::PatternedImage(12);
    const WeaponTable weapons;
    RomImage fire = before;
    // "" and "G" give no byte, so their two offsets keep the patterned values; "-1" wraps round
    // and is cut to FF.
    SaveEntry(weapons, fire, 2, Typed({"1", "", "G", "ff", "-1"}));

    EXPECT_EQ(fire[0x34BE4], 0x01);
    EXPECT_EQ(fire[0x1B09B], before[0x1B09B]);
    EXPECT_EQ(fire[0x1B0E6], before[0x1B0E6]);
    EXPECT_EQ(fire[0x1B104], 0xFF);
    EXPECT_EQ(fire[0x34BEA], 0xFF);
    ExpectChangesWithin(before, fire, {0x34BE4, 0x1B104, 0x34BEA});

    // "No Weapon" does not read the charge damage fields at all.
    RomImage none = before;
    // 6, 7 and 8 are valid numbers, so only the missing offsets keep them out of the image.
    SaveEntry(weapons, none, 0, Typed({"5", "6", "7", "8", "9"}));
    EXPECT_EQ(none[0x34BE2], 5);
    EXPECT_EQ(none[0x34BE8], 9);
    ExpectChangesWithin(before, none, {0x34BE2, 0x34BE8});
}

TEST(ByteTables, ResetRestoresOrOnlyShowsThePristineBytes) {
    RomImage pristine = fixture::PatternedImage(40);
    pristine[0x34BDB] = 0x3A;  // Bronze Shield's defense
    pristine[0x34BE4] = 0x0B;  // Sword of Fire's uncharged damage
    RomImage rom = pristine;
    rom[0x34BDB] = 0xC5;
    rom[0x34BE4] = 0xF4;
    const RomImage edited = rom;

    // For the armor table, ResetEntry writes the pristine byte into rom and also returns it for
    // display.
    const FieldBytes armor = ResetEntry(ArmorTable(), rom, pristine, 0x202);  // Bronze Shield
    EXPECT_EQ(rom[0x34BDB], 0x3A);
    // Dereferencing an empty optional is undefined, so a missing byte must stop the test here.
    ASSERT_TRUE(armor[0].has_value());
    EXPECT_EQ(FormatHexByte(*armor[0]), "3A");

    // Starts again from both edits. The weapon table's reset only returns the pristine bytes: 0B
    // comes back while rom keeps F4.
    rom = edited;
    const FieldBytes fire = ResetEntry(WeaponTable(), rom, pristine, 2);
    EXPECT_EQ(rom, edited);
    ASSERT_TRUE(fire[0].has_value());
    EXPECT_EQ(FormatHexByte(*fire[0]), "B");
}

}  // namespace
