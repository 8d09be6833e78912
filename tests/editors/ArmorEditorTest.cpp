/*
 * Drives the armor dialog through its widgets and checks which bytes of g_rom it shows, saves and
 * resets. Rows run straight on from 0x34BD0, one byte each, so row 11 stands at 0x34BDB and row 17
 * at 0x34BE1. Save and reset work on the selected row, so the tests select before they type and
 * click.
 */
#include "tests/editors/EditorFixture.h"

namespace {

using ArmorEditorTest = EditorTest<ArmorEditor>;

constexpr int kBronzeShield = 11;
constexpr int kPsychoShield = 17;

TEST_F(ArmorEditorTest, ShowsEachEntrysByteWithTheAppIcon) {
    EXPECT_EQ(dialog_.Window()->windowTitle(), "Orvanta - Armor Editor");
    EXPECT_FALSE(dialog_.Window()->windowIcon().isNull());
    g_rom[0x34BE1] = 0x0A;
    g_rom[0x34BD0] = 0x00;
    Select(kPsychoShield);
    EXPECT_EQ(Field()->Text(), "A");
    Select(0);
    EXPECT_EQ(Field()->Text(), "0");
}

TEST_F(ArmorEditorTest, TypedDefenseChangesOnlyItsByte) {
    Select(1);  // Tanned Hide
    Type("1C");
    Click(ArmorEditor::kSave);
    EXPECT_EQ(g_rom[0x34BD1], 0x1C);
    RomImage expected = pristine_;
    expected[0x34BD1] = 0x1C;
    EXPECT_EQ(g_rom, expected);
}

TEST_F(ArmorEditorTest, ResetRestoresThePristineByteInImageAndField) {
    SetLoadedByte(0x34BDB, 0x5D);
    Select(kBronzeShield);
    Type("FE");
    Click(ArmorEditor::kSave);
    ASSERT_EQ(g_rom[0x34BDB], 0xFE);

    // Left unsaved, so reset has to replace FE in the image and 11 in the field.
    Type("11");
    Click(ArmorEditor::kReset);
    EXPECT_EQ(g_rom[0x34BDB], 0x5D);
    EXPECT_EQ(Field()->Text(), "5D");
    Click(2);
    EXPECT_EQ(g_rom, pristine_);
}

TEST_F(ArmorEditorTest, AutoSaveFromBattleArmorToNoShield) {
    // Row 9's byte; the 7 shown at the end proves that its own value was loaded, not the 2A saved
    // for row 7.
    SetLoadedByte(0x34BD9, 0x07);
    Select(7);  // Battle Armor
    Type("2a");
    Click(ArmorEditor::kAutoSave);
    Select(9);  // No Shield
    EXPECT_EQ(g_rom[0x34BD7], 0x2A);
    EXPECT_EQ(Field()->Text(), "7");
}

}  // namespace
