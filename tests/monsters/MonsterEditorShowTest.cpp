/*
 * Checks what the editor displays when an entry is selected or reset: the header texts, the field
 * edits with their enabled state, and the boxes, gold drop and amounts derived from them. Records
 * of different lengths and both layouts are covered, because a field beyond the record's end must
 * be empty and disabled. Several tests first select a record that fills the derived controls, so
 * that leftovers from it would be noticed. Tests that compare g_rom at the end also show that
 * displaying an entry writes nothing.
 */
#include "tests/monsters/MonsterEditorFixture.h"

namespace monster_editor {
namespace {

constexpr int kLongRecord = 16;  // 25 bytes, full layout

class ShowTest : public MonsterEditorTest {
protected:
    // Every data field up to `lastField` shows the byte at its position in monster `index`'s
    // record; the others are empty and disabled.
    void ExpectFieldsUpTo(int lastField, int index) const {
        // Takes field number and position as equal, which holds for records in the full layout and
        // for those ending before field 11. The short layout needs its own checks.
        for (int field = 0; field < 31; ++field) {
            // Field 20 has no edit; its value appears in the resistance boxes and the gold drop
            // list.
            if (kFieldEdit[field] == 0) {
                continue;
            }
            SCOPED_TRACE(field);
            if (field <= lastField) {
                EXPECT_TRUE(FieldEdit(field)->isEnabled());
                EXPECT_EQ(FieldEdit(field)->Text(), Hex(g_rom[RecordOffset(index) + field]));
            } else {
                EXPECT_FALSE(FieldEdit(field)->isEnabled());
                EXPECT_EQ(FieldEdit(field)->Text(), "");
            }
        }
    }
    // A long record that checks every box and fills every derived control: shown before
    // another entry, it proves that what that entry shows is its own.
    void SetEveryFlagInTheLongRecord() {
        MonsterValues values = NumberedValues(0x05);
        values[12] = 0x9C;                // level 1C, Poison
        values[18] = 0x07;                // Paralysis, Stone, Curse
        values[kResistanceField] = 0x3F;  // every resistance, gold drop entry 3
        SetValues(kLongRecord, values);
    }
    void SelectTheLongRecordFirst() {
        Select(kLongRecord);
        // Without these checks, the boxes found clear after the next selection might have been
        // clear from the start.
        for (int id : {kEarth, kFire, kWater, kThunder, kPoison, kStone, kParalysis, kCurse}) {
            ASSERT_TRUE(Box(id)->IsChecked()) << id;
        }
        ASSERT_EQ(GoldDrop()->GetCurSel(), 3);
    }
};

TEST_F(ShowTest, Monster0ShowsFiveFieldsAndDisablesEverythingElse) {
    SetEveryFlagInTheLongRecord();
    Open();
    SelectTheLongRecordFirst();
    Select(0);

    EXPECT_EQ(StaticTextOf(kIndexText), "Monster Index:\t\t0");
    EXPECT_EQ(StaticTextOf(kPointerText), "NES Pointer:\t\tAE00");
    // The ROM offset is the pointer plus 0x10010: 0xAE00 gives 0x1AE10.
    EXPECT_EQ(StaticTextOf(kOffsetText), "ROM Offset:\t\t1AE10");
    EXPECT_EQ(StaticTextOf(kLengthText), "# Bytes:\t\t5");
    ExpectFieldsUpTo(4, 0);
    for (int id : {kLevelComponent, kActualExperience}) {
        EXPECT_FALSE(Edit(id)->isEnabled()) << id;
        EXPECT_EQ(Edit(id)->Text(), "") << id;
    }
    for (int id : {kEarth, kFire, kWater, kThunder, kPoison, kStone, kParalysis, kCurse}) {
        EXPECT_FALSE(Box(id)->isEnabled()) << id;
        EXPECT_FALSE(Box(id)->IsChecked()) << id;
    }
    // -1 means that no entry is selected, so entry 3 from the long record is gone.
    EXPECT_EQ(GoldDrop()->GetCurSel(), -1);
    EXPECT_FALSE(GoldDrop()->isEnabled());
    EXPECT_EQ(g_rom, image_);
}

TEST_F(ShowTest, Monster254ShowsTenFieldsAndItsNote) {
    Open();
    Select(254);
    EXPECT_EQ(StaticTextOf(kIndexText), "Monster Index:\t\tFE");
    // Lengths are shown in hex, so ten bytes read as A.
    EXPECT_EQ(StaticTextOf(kLengthText), "# Bytes:\t\tA");
    ExpectFieldsUpTo(9, 254);
    EXPECT_TRUE(StaticTextOf(kNote).startsWith("Fire from the metal demon wall."));
    EXPECT_TRUE(StaticTextOf(kNote).endsWith(". See Changelog.txt."));

    // An entry without a note has to clear the one shown before it.
    Select(253);
    EXPECT_EQ(StaticTextOf(kNote), "");
    EXPECT_EQ(StaticTextOf(kIndexText), "Monster Index:\t\tFD");
}

TEST_F(ShowTest, Monster23ShowsItsLengthAndItsLastField) {
    SetValues(23, NumberedValues(0x0F));
    Open();
    Select(23);
    EXPECT_EQ(StaticTextOf(kLengthText), "# Bytes:\t\t1F");
    EXPECT_FALSE(FieldEdit(11)->isEnabled());
    // 0x5E is 0x40 + 30, the field's own number; reading one field too early would show 5D.
    EXPECT_EQ(FieldEdit(30)->Text(), "5E");
    EXPECT_TRUE(FieldEdit(30)->isEnabled());
}

TEST_F(ShowTest, ALongRecordShowsEveryFieldInItsPosition) {
    SetValues(kLongRecord, NumberedValues(0x05));
    Open();
    Select(kLongRecord);
    ExpectFieldsUpTo(24, kLongRecord);
    // Monster 16 follows the 164 (0xA4) bytes of monsters 0 to 15 laid out from 0xAE00.
    EXPECT_EQ(StaticTextOf(kPointerText), "NES Pointer:\t\tAEA4");
    EXPECT_EQ(StaticTextOf(kOffsetText), "ROM Offset:\t\t1AEB4");
}

TEST_F(ShowTest, ShortLayoutDisablesDefenseAndShowsPosition11AsLevelToHurt) {
    const int index = 17;  // 26 bytes, laid out short
    const std::size_t offset = RecordOffset(index);
    // A 0x0F in field 10 is what selects the short layout, so the positions patched below depend
    // on it.
    ASSERT_EQ(image_[offset + 10], 0x0F);
    image_[offset + 11] = 0x9C;
    image_[offset + 20] = 0x10;  // field 21, the factor
    image_[offset + 25] = 0x6B;  // field 26
    Open();
    Select(index);

    // Defense has no byte in this layout: position 11 already belongs to field 12, and later
    // fields sit one position below their number.
    EXPECT_FALSE(FieldEdit(11)->isEnabled());
    EXPECT_EQ(FieldEdit(11)->Text(), "");
    EXPECT_EQ(FieldEdit(12)->Text(), "9C");
    EXPECT_EQ(Edit(kLevelComponent)->Text(), "1C");
    EXPECT_TRUE(Box(kPoison)->IsChecked());
    EXPECT_EQ(FieldEdit(21)->Text(), "10");
    EXPECT_EQ(Edit(kActualExperience)->Text(), "10");
    // Field 26 comes from position 25, the last of the 26 bytes.
    EXPECT_EQ(FieldEdit(26)->Text(), "6B");
}

TEST_F(ShowTest, Field20ChecksTheResistancesAndSelectsTheGoldDrop) {
    MonsterValues values = NumberedValues(0x05);
    values[kResistanceField] = 0x35;
    SetValues(kLongRecord, values);
    Open();
    Select(kLongRecord);
    // The low nibble of 0x35 is 5, bits 0 and 2, so only Earth and Water are checked.
    EXPECT_TRUE(Box(kEarth)->IsChecked());
    EXPECT_FALSE(Box(kFire)->IsChecked());
    EXPECT_TRUE(Box(kWater)->IsChecked());
    EXPECT_FALSE(Box(kThunder)->IsChecked());
    // The high nibble is 3, and entry 3 of the fixture's gold table is 0x1234.
    EXPECT_EQ(GoldDrop()->GetCurSel(), 3);
    EXPECT_EQ(GoldDrop()->currentText(), "1234");
    for (int id : {kEarth, kFire, kWater, kThunder}) {
        EXPECT_TRUE(Box(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(GoldDrop()->isEnabled());
}

TEST_F(ShowTest, WithoutField18TheAilmentBoxesAreClearedAndDisabled) {
    SetEveryFlagInTheLongRecord();
    Open();
    SelectTheLongRecordFirst();
    // The record ends before fields 12 and 18, which supply Poison and the other three ailments,
    // so these boxes have no byte to show.
    Select(10);  // 11 bytes: fields 0 to 10
    for (int id : {kParalysis, kStone, kCurse, kPoison}) {
        EXPECT_FALSE(Box(id)->IsChecked()) << id;
        EXPECT_FALSE(Box(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(FieldEdit(10)->isEnabled());
    EXPECT_FALSE(FieldEdit(12)->isEnabled());
}

TEST_F(ShowTest, ResetSelectionShowsTheRecordCopyAgain) {
    SetValues(kLongRecord, NumberedValues(0x05));
    Open();
    Select(kLongRecord);
    TypeField(8, "12");
    Click(kSave);
    // These two edits stay unsaved, so a reset has to drop them while keeping the 12 saved before.
    TypeField(8, "34");
    TypeField(0, "77");
    // Auto-save is switched on just before the reset to show that a reset doesn't count as leaving
    // the entry: otherwise 34 and 77 would reach the image.
    Click(kAutoSave);
    Click(kReset);

    EXPECT_EQ(FieldEdit(8)->Text(), "12");
    EXPECT_EQ(FieldEdit(0)->Text(), "40");
    EXPECT_TRUE(Box(kAutoSave)->IsChecked());
    EXPECT_EQ(List()->SelectedItem(), List()->topLevelItem(kLongRecord));
    RomImage expected = image_;
    // Only the saved 12 is expected; field 0 keeps its 0x40 in the image.
    expected[RecordOffset(kLongRecord) + 8] = 0x12;
    EXPECT_EQ(g_rom, expected);
}

TEST_F(ShowTest, ResetSelectionOnTheLastEntryShowsItAgain) {
    // Gives field 0 a known value that differs from the text typed later.
    image_[RecordOffset(255)] = 0x3B;
    Open();
    Select(255);
    TypeField(0, "77");
    // Entry 255 has no entry after it, so showing it again can't depend on a following one, and
    // the selection must still be on it afterwards.
    Click(kReset);
    EXPECT_EQ(FieldEdit(0)->Text(), "3B");
    EXPECT_EQ(List()->SelectedItem(), List()->topLevelItem(255));
    EXPECT_EQ(g_rom, image_);
}

}  // namespace
}  // namespace monster_editor
