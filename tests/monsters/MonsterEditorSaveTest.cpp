/*
 * Checks which bytes a save writes to the ROM image, whether it comes from the Save button or from
 * auto-save on a change of selection. The tests edit controls, save, and compare the whole of
 * g_rom with a copy of image_ patched at the expected positions, so a stray write anywhere fails
 * too. image_ itself stays as it was loaded, which lets a test open the dialog again from the same
 * start.
 */
#include "tests/monsters/MonsterEditorFixture.h"

namespace monster_editor {
namespace {

constexpr int kLongRecord = 16;  // 25 bytes, full layout
constexpr int kOtherLongRecord = 18;

class SaveTest : public MonsterEditorTest {
protected:
    void SetUp() override {
        MonsterEditorTest::SetUp();
        SetValues(kLongRecord, NumberedValues(0x05));
        MonsterValues other = NumberedValues(0x05);
        // Field 0 tells the two long records apart: 11 here, 40 in the other.
        other[0] = 0x11;
        SetValues(kOtherLongRecord, other);
    }
    // Takes a position in the record, not a field number; the two differ in the short layout. The
    // offset comes from image_'s pointer table, whichever image is passed.
    std::uint8_t& Byte(RomImage& image, int index, int position) const {
        return image[RecordOffset(index) + position];
    }
};

TEST_F(SaveTest, ResistanceBoxesAndGoldDropComposeField20) {
    MonsterValues values = NumberedValues(0x05);
    values[kResistanceField] = 0x35;
    SetValues(kLongRecord, values);
    Open();
    Select(kLongRecord);
    // 0x35 holds Earth and Water (5) with gold entry 3. Thunder adds 8 to make 0xD, and entry 10
    // makes the high nibble 0xA.
    Click(kThunder);
    driver::Pick(GoldDrop(), 10);
    Click(kSave);

    RomImage expected = image_;
    Byte(expected, kLongRecord, kResistanceField) = 0xAD;
    EXPECT_EQ(g_rom, expected);
}

TEST_F(SaveTest, FieldTextsAreReadAfterAnImpliedHexPrefix) {
    struct Case {
        const char* typed;
        std::uint8_t saved;
    };
    const std::uint8_t unchanged = 0x48;  // field 8 as read
    // After the implied prefix, 0x7 reads as a 0 that stops at the x, while a sign, a space or an
    // empty text gives no number and keeps the byte. 00FF saves 0F, so its last digit doesn't
    // count.
    const Case cases[] = {
        {"7", 0x07},       {"1FF", 0xFF},   {"0x7", 0x00}, {"+7", unchanged},
        {" 7", unchanged}, {"", unchanged}, {"3c", 0x3C},  {"00FF", 0x0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Opening again reloads image_, so the byte saved by one case doesn't carry over into the
        // next.
        Open();
        Select(kLongRecord);
        TypeField(8, c.typed);
        Click(kSave);
        RomImage expected = image_;
        Byte(expected, kLongRecord, 8) = c.saved;
        EXPECT_EQ(g_rom, expected);
        EXPECT_EQ(FieldEdit(8)->Text(), c.typed);  // the typed text stays until shown again
    }
}

TEST_F(SaveTest, ChangingUnknown8ToFSavesTheShortLayout) {
    Open();
    Select(kLongRecord);
    ASSERT_EQ(FieldEdit(10)->Text(), "5");
    ASSERT_EQ(FieldEdit(25)->Text(), "");
    TypeField(10, "F");
    Click(kSave);

    // Defense drops out, fields 12 to 24 move down one position, and field 25 comes in at
    // position 24, where its empty edit leaves the byte as it was.
    RomImage expected = image_;
    Byte(expected, kLongRecord, 10) = 0x0F;
    for (int field = 12; field <= 24; ++field) {
        Byte(expected, kLongRecord, field - 1) = static_cast<std::uint8_t>(0x40 + field);
    }
    EXPECT_EQ(Byte(expected, kLongRecord, 24), 0x58);
    EXPECT_EQ(g_rom, expected);

    // The fields keep their places until the entry is shown again.
    EXPECT_TRUE(FieldEdit(11)->isEnabled());
    EXPECT_EQ(FieldEdit(11)->Text(), "4B");
    Click(kReset);
    EXPECT_FALSE(FieldEdit(11)->isEnabled());
    EXPECT_EQ(FieldEdit(11)->Text(), "");
    EXPECT_EQ(FieldEdit(12)->Text(), "4C");
    EXPECT_EQ(FieldEdit(24)->Text(), "58");
    EXPECT_TRUE(FieldEdit(25)->isEnabled());
    // Fields 24 and 25 now show the same value: 0x58 was written at position 23 and was also left
    // over at position 24.
    EXPECT_EQ(FieldEdit(25)->Text(), "58");
}

TEST_F(SaveTest, AutoSaveSavesTheEntryLeftNotTheEntryChosen) {
    Open();
    Click(kAutoSave);
    // No entry is being left yet, so there is nothing to save.
    Select(kLongRecord);  // the first selection saves nothing
    EXPECT_EQ(g_rom, image_);
    TypeField(0, "3c");
    TypeField(26, "9");  // absent in this record: ignored
    Select(kOtherLongRecord);

    RomImage expected = image_;
    Byte(expected, kLongRecord, 0) = 0x3C;
    EXPECT_EQ(g_rom, expected);
    EXPECT_EQ(FieldEdit(0)->Text(), "11");
    Select(kLongRecord);
    // The text is formatted anew from the saved byte, hence the capital C for the typed 3c.
    EXPECT_EQ(FieldEdit(0)->Text(), "3C");
}

TEST_F(SaveTest, SavingAMonsterThatSharesARecordKeepsTheOthersSavedEdit) {
    fixture::ShareMonsterRecord(image_, kOtherLongRecord, kLongRecord);
    for (const bool autoSave : {false, true}) {
        SCOPED_TRACE(autoSave ? "auto-save" : "Save button");
        Open();
        if (autoSave) {
            Click(kAutoSave);
        }
        Select(kLongRecord);
        TypeField(8, "77");
        if (!autoSave) {
            Click(kSave);
        }
        Select(kOtherLongRecord);
        // The second monster must show the byte just saved through the first. If it still held the
        // record as opened, the save that follows would put 0x48 back.
        EXPECT_EQ(FieldEdit(8)->Text(), "77");
        if (autoSave) {
            Select(kLongRecord);  // saves the shared record again
        } else {
            Click(kSave);
        }
        RomImage expected = image_;
        Byte(expected, kLongRecord, 8) = 0x77;
        EXPECT_EQ(g_rom, expected);
    }
}

TEST_F(SaveTest, WithoutAutoSaveTypingIsLostOnSelectionChange) {
    Open();
    Select(kLongRecord);
    TypeField(0, "3c");
    Select(kOtherLongRecord);
    Select(kLongRecord);
    EXPECT_EQ(g_rom, image_);
    EXPECT_EQ(FieldEdit(0)->Text(), "40");
}

TEST_F(SaveTest, AnUnchangedSaveOfEveryLayoutLeavesTheImageAsItWas) {
    // Factors of 0x80 to 0x87 are shown in their direct form; keep to the others.
    for (int shortRecord : {17, 23}) {
        // Position 20 holds field 21, the factor, in the short layout. 0x9A stands for 26 * 16 =
        // 416 and encodes back to 0x9A, so saving it changes nothing.
        image_[RecordOffset(shortRecord) + 20] = 0x9A;
    }
    Open();
    for (int index : {0, 10, 16, 17, 23, 195, 254}) {
        SCOPED_TRACE(index);
        Select(index);
        Click(kSave);
    }
    EXPECT_EQ(g_rom, image_);
}

}  // namespace
}  // namespace monster_editor
