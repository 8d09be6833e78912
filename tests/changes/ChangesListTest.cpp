/*
 * Checks the list of differences between an opened and a working image: rows for the fields the
 * editors show, then ranges for changed bytes that belong to no such field. The tests start from
 * OpenedImage, copy it, change bytes at known offsets and pass both images to ListChanges.
 * ExpectRows compares the rows in order, so a row in the wrong place fails as a wrong value does.
 * Monster records are found through the opened image, before a change can move them.
 */
#include "changes/ChangesList.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One expected row. What `item` holds depends on the table: for a monster its number, for a shop
// the offset of its first item slot, as 0x21E38 for Leaf - Items.
struct Row {
    const char* table;
    const char* entry;
    const char* field;
    const char* before;
    const char* after;
    QString tableKey;
    std::uint32_t item;
};

void ExpectRows(const ChangesList& list, const std::vector<Row>& rows) {
    // Fatal, because the loop indexes both lists by the expected size.
    ASSERT_EQ(list.fields.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FieldChangeRow& got = list.fields[i];
        const Row& want = rows[i];
        SCOPED_TRACE(testing::Message() << "row " << i << ": " << want.entry << ", " << want.field);
        EXPECT_EQ(got.table, want.table);
        EXPECT_EQ(got.entry, want.entry);
        EXPECT_EQ(got.field, want.field);
        EXPECT_EQ(got.before, want.before);
        EXPECT_EQ(got.after, want.after);
        EXPECT_EQ(got.tableKey, want.tableKey);
        EXPECT_EQ(got.item, want.item);
    }
}

// Monster 80 in the full layout and 81 in the short one, every field 0x40 + its number.
RomImage OpenedImage() {
    RomImage image = fixture::LaidOutImage(0xC4A);
    // The argument becomes the byte at 10, Unknown 8, which picks the layout: 0x00 gives the full
    // one and 0x0F the short one, which has no Defense, so later fields lie one byte earlier.
    fixture::SetMonsterValues(image, 80, fixture::NumberedValues(0x00));
    fixture::SetMonsterValues(image, 81, fixture::NumberedValues(0x0F));
    image[0x34BD1] = 0x0A;                  // Armor, Tanned Hide
    image[0x34BE4] = 0x05;                  // Sword of Fire, Uncharged Damage
    image[0x34BF2] = 0x30;                  // Gold drop #3, low byte
    WriteLe16(image, 0x21E64 + 2, 0x0123);  // Leaf - Items, Slot #2 Price
    image[0x21E38 + 3] = 0x05;              // Leaf - Items, Slot #4 Item
    return image;
}

TEST(ChangesListTest, ListsFieldsByTableAsTheEditorsShowThemThenOtherBytes) {
    const RomImage opened = OpenedImage();
    RomImage working = opened;
    working[0x34BD1] = 0x1C;
    working[0x34BE4] = 0x30;
    working[0x34BF2] = 0x00;
    working[0x34BF3] ^= 0xFF;  // the gold drop's high byte: no editor shows it
    working[fixture::RecordOffsetIn(opened, 80) + 8] = 0x14;   // HP
    working[fixture::RecordOffsetIn(opened, 81) + 11] = 0x07;  // field 12, at 11 in short layout
    WriteLe16(working, 0x21E64 + 2, 0x4567);
    working[0x21E38 + 3] = 0xFF;
    // Four neighbouring changed bytes, 0x100 to 0x103, which must come out as a single row.
    for (std::size_t i = 0x100; i < 0x104; ++i) {
        working[i] ^= 0x01;
    }

    const ChangesList list = ListChanges(opened, working);
    // Rows follow the tables and their fields, not the offsets: Shops come last although their
    // bytes lie before the armor's, and the price of slot 2 precedes the item of slot 4. Values
    // are hexadecimal without prefix or leading zeros, so 0x0A reads "A".
    ExpectRows(
        list,
        {
            {"Armor", "Tanned Hide", "Defense", "A", "1C", "armor", 0x101},
            {"Weapons", "Sword of Fire", "Uncharged Damage", "5", "30", "weapons", 2},
            {"Gold Drops", "#3", "Drop Amount", "30", "0", "golddrops", 2},
            {"Monsters", "(80) Blue Slime", "HP", "48", "14", "monsters", 80},
            {"Monsters", "(81) Weretiger", "Level to Hurt / Unknown", "4C", "7", "monsters", 81},
            {"Shops", "Leaf - Items", "Slot #2 Price", "123", "4567", "shops", 0x21E38},
            {"Shops", "Leaf - Items", "Slot #4 Item", "5", "FF", "shops", 0x21E38},
        });
    ASSERT_EQ(list.otherBytes.size(), 2u);
    EXPECT_EQ(list.otherBytes[0].first, 0x100u);
    EXPECT_EQ(list.otherBytes[0].last, 0x103u);
    EXPECT_EQ(list.otherBytes[0].count, 4u);
    EXPECT_EQ(list.otherBytes[0].offsets, "100-103");
    EXPECT_EQ(list.otherBytes[1].offsets, "34BF3");
    EXPECT_EQ(list.otherBytes[1].count, 1u);
    // The total counts bytes, not rows: 4 + 1.
    EXPECT_EQ(list.OtherByteCount(), 5u);
}

TEST(ChangesListTest, ALayoutChangeShowsAbsentFieldsEmptyAsTheEditorDoes) {
    const RomImage opened = OpenedImage();
    RomImage working = opened;
    working[fixture::RecordOffsetIn(opened, 80) + 10] = 0x0F;  // to the short layout
    const ChangesList list = ListChanges(opened, working);
    // One changed byte gives several rows, since the bytes after it are now read as other fields.
    // Byte 11, still 0x4B, was Defense and now belongs to field 12. Only the first two rows are
    // checked.
    ASSERT_GE(list.fields.size(), 2u);
    EXPECT_EQ(list.fields[0].field, "Unknown 8");
    EXPECT_EQ(list.fields[0].before, "0");
    EXPECT_EQ(list.fields[0].after, "F");
    EXPECT_EQ(list.fields[1].field, "Defense");
    EXPECT_EQ(list.fields[1].before, "4B");
    EXPECT_EQ(list.fields[1].after, "");
}

TEST(ChangesListTest, AChangeToASharedRecordIsListedForEveryMonsterShowingIt) {
    RomImage opened = OpenedImage();
    fixture::ShareMonsterRecord(opened, 82, 80);
    RomImage working = opened;
    working[fixture::RecordOffsetIn(opened, 80) + 8] = 0x14;
    // Both monsters point to the same record in both images, so one changed byte gives two rows
    // with the same values.
    ExpectRows(ListChanges(opened, working),
               {{"Monsters", "(80) Blue Slime", "HP", "48", "14", "monsters", 80},
                {"Monsters", "(82) Green Jelly", "HP", "48", "14", "monsters", 82}});
}

TEST(ChangesListTest, AMonsterIsLabelledAsTheEditorLabelsItInTheWorkingImage) {
    const RomImage opened = OpenedImage();
    RomImage working = opened;
    // Monster 1 has no name: its label is its record's offset, which moving its pointer changes.
    WriteLe16(working, 0x1AC10 + 2, 0xB000);
    const ChangesList list = ListChanges(opened, working);
    ASSERT_FALSE(list.fields.empty());
    EXPECT_EQ(list.fields[0].entry, "(1) 110608");  // 0xB000 + 0x10010
    // The label follows the pointer, but the item is still the monster's number.
    EXPECT_EQ(list.fields[0].item, 1u);
}

TEST(ChangesListTest, NoChangeNoRow) {
    const RomImage opened = OpenedImage();
    EXPECT_TRUE(ListChanges(opened, opened).Empty());
}

}  // namespace
