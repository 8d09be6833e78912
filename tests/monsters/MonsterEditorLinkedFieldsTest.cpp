/*
 * Checks how controls showing parts of one record byte follow each other in the monster editor:
 * the level and Poison within field 12, the ailment boxes within field 18, and the experience
 * amount derived from the factor in field 21. Each test prepares the records, opens the dialog,
 * then types or clicks and reads the partner control. Most work on the controls alone; a last one
 * saves and checks the bytes.
 */
#include "tests/monsters/MonsterEditorFixture.h"

namespace monster_editor {
namespace {

constexpr int kFirst = 16;   // 25 bytes, full layout
constexpr int kSecond = 18;  // 25 bytes, full layout

class LinkedFieldsTest : public MonsterEditorTest {
protected:
    // Two long records; `field12`, `field18` and `factor` go to the first.
    void OpenWith(std::uint8_t field12, std::uint8_t field18, std::uint8_t factor) {
        MonsterValues values = NumberedValues(0x05);
        values[12] = field12;
        values[18] = field18;
        values[21] = factor;
        // The records must be in place before Open(), which loads the image into the store that
        // the dialog works on.
        SetValues(kFirst, values);
        SetValues(kSecond, NumberedValues(0x05));
        Open();
    }
    // The handlers change controls only: nothing reaches the image before a save.
    void TearDown() override {
        // This has to come before the base class's TearDown, which resets the store being
        // compared.
        EXPECT_EQ(g_rom, image_);
        MonsterEditorTest::TearDown();
    }
};

TEST_F(LinkedFieldsTest, LevelToHurtShowsItsLevelComponentAndPoison) {
    OpenWith(0x9C, 0x00, 0x10);
    Select(kFirst);
    EXPECT_EQ(FieldEdit(12)->Text(), "9C");
    EXPECT_EQ(Edit(kLevelComponent)->Text(), "1C");
    EXPECT_TRUE(Box(kPoison)->IsChecked());

    Type(kLevelToHurt, "3");
    EXPECT_EQ(Edit(kLevelComponent)->Text(), "3");
    EXPECT_FALSE(Box(kPoison)->IsChecked());
}

TEST_F(LinkedFieldsTest, ALevelAbove1FIsClampedIntoLevelToHurt) {
    OpenWith(0x9C, 0x00, 0x10);
    Select(kFirst);
    Type(kLevelComponent, "25");
    // 25 is limited to 1F before it joins the Poison bit 0x80. Merely dropping the upper bits, as
    // WithLevelComponent does, would give level 5 and the text 85.
    EXPECT_EQ(FieldEdit(12)->Text(), "9F");
    EXPECT_EQ(Edit(kLevelComponent)->Text(), "1F");
    EXPECT_TRUE(Box(kPoison)->IsChecked());

    // An empty level isn't taken as zero; field 12 keeps its last value.
    Type(kLevelComponent, "");
    EXPECT_EQ(FieldEdit(12)->Text(), "9F");
}

TEST_F(LinkedFieldsTest, ClickingPoisonSetsAndClearsBit7) {
    OpenWith(0x1C, 0x00, 0x10);
    Select(kFirst);
    Click(kPoison);
    EXPECT_EQ(FieldEdit(12)->Text(), "9C");
    EXPECT_EQ(Edit(kLevelComponent)->Text(), "1C");
    Click(kPoison);
    EXPECT_EQ(FieldEdit(12)->Text(), "1C");
    EXPECT_FALSE(Box(kPoison)->IsChecked());
}

TEST_F(LinkedFieldsTest, MoreAttackAttributesAndTheAilmentBoxesFollowEachOther) {
    OpenWith(0x1C, 0x05, 0x10);
    Select(kFirst);
    EXPECT_TRUE(Box(kParalysis)->IsChecked());
    EXPECT_FALSE(Box(kStone)->IsChecked());
    EXPECT_TRUE(Box(kCurse)->IsChecked());

    Click(kStone);
    EXPECT_EQ(FieldEdit(18)->Text(), "7");
    Type(kMoreAttack, "FF");  // leaves the boxes as they are
    EXPECT_TRUE(Box(kStone)->IsChecked());
    Type(kMoreAttack, "2");
    EXPECT_FALSE(Box(kParalysis)->IsChecked());
    EXPECT_TRUE(Box(kStone)->IsChecked());
    EXPECT_FALSE(Box(kCurse)->IsChecked());
}

TEST_F(LinkedFieldsTest, ExperienceFactorAndActualExperienceFollowEachOther) {
    OpenWith(0x1C, 0x00, 0x90);
    Select(kFirst);
    EXPECT_EQ(Edit(kActualExperience)->Text(), "100");

    // 0x100 doesn't fit in a byte, so the factor becomes FF, which stands for (255 - 128) * 16 =
    // 2032, or 7F0.
    Type(kFactor, "100");
    EXPECT_EQ(FieldEdit(21)->Text(), "FF");
    EXPECT_EQ(Edit(kActualExperience)->Text(), "7F0");

    Type(kFactor, "10");
    // 0x105 is 261, which lies between two encodable amounts. It goes down to 256, factor 128 +
    // 256 / 16 = 0x90, and the typed amount is rewritten as 100.
    Type(kActualExperience, "105");
    EXPECT_EQ(FieldEdit(21)->Text(), "90");
    EXPECT_EQ(Edit(kActualExperience)->Text(), "100");
}

TEST_F(LinkedFieldsTest, Factor85ComesBackInItsDirectFormAfterAnotherAmount) {
    OpenWith(0x1C, 0x00, 0x85);
    // This leaves 55 in the amount edit. Showing factor 85 then changes the amount to 50, and that
    // change writes the direct form back into the factor.
    Select(kSecond);  // factor 0x55
    Select(kFirst);
    EXPECT_EQ(FieldEdit(21)->Text(), "50");
    EXPECT_EQ(Edit(kActualExperience)->Text(), "50");
}

TEST_F(LinkedFieldsTest, Factor85StaysAfterAnAmountOf50) {
    OpenWith(0x1C, 0x00, 0x85);
    Select(kSecond);
    // The amount edit already holds 50 when the first record is shown, so there is no change to
    // write back and 85 survives.
    Type(kFactor, "50");
    Select(kFirst);
    EXPECT_EQ(FieldEdit(21)->Text(), "85");
    EXPECT_EQ(Edit(kActualExperience)->Text(), "50");
}

TEST_F(LinkedFieldsTest, WithNothingSelectedOnlyTheExperienceFieldsFollow) {
    OpenWith(0x1C, 0x00, 0x10);
    Type(kFactor, "90");
    EXPECT_EQ(Edit(kActualExperience)->Text(), "100");
    Type(kLevelToHurt, "9C");
    EXPECT_EQ(Edit(kLevelComponent)->Text(), "");
    Click(kPoison);
    EXPECT_EQ(FieldEdit(12)->Text(), "9C");
}

// Derives from the plain fixture because LinkedFieldsTest expects an untouched image at the end,
// which a save would break.
class LinkedFieldsSaveTest : public MonsterEditorTest {};

TEST_F(LinkedFieldsSaveTest, DerivedControlsReachTheRecordThroughTheirFields) {
    MonsterValues values = NumberedValues(0x05);
    values[12] = 0x9C;
    values[18] = 0x05;
    values[21] = 0x85;
    SetValues(kFirst, values);
    Open();
    Select(kSecond);
    Select(kFirst);  // the factor is now shown as 50
    Type(kLevelComponent, "25");
    Click(kStone);
    Click(kSave);

    RomImage expected = image_;
    const std::size_t offset = RecordOffset(kFirst);
    expected[offset + 12] = 0x9F;
    expected[offset + 18] = 0x07;
    // The factor was not typed, yet its byte changes from 0x85 to 0x50: a save writes the shown
    // text, and both bytes stand for 80.
    expected[offset + 21] = 0x50;
    EXPECT_EQ(g_rom, expected);
}

}  // namespace
}  // namespace monster_editor
