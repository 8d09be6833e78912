/*
 * Drives the gold drop dialog, whose single field covers only the low byte of a two-byte amount.
 * Row r has its low byte at 0x34BEE + 2 * r and its high byte right after, so row 2 uses 0x34BF2
 * and 0x34BF3. The edit and reset tests plant both bytes and check that the high one is left
 * alone.
 */
#include "tests/editors/EditorFixture.h"

namespace {

using GoldDropEditorTest = EditorTest<GoldDropEditor>;

TEST_F(GoldDropEditorTest, LabelsAndCaption) {
    EXPECT_EQ(dialog_.Window()->windowTitle(), "Dialog");
    EXPECT_EQ(List()->topLevelItem(0)->text(0), "#1");
    EXPECT_EQ(List()->topLevelItem(15)->text(0), "#16");
}

TEST_F(GoldDropEditorTest, ShowsAndEditsOnlyTheLowByte) {
    g_rom[0x34BF2] = 0x2C;
    g_rom[0x34BF3] = 0x01;
    Select(2);  // #3
    EXPECT_EQ(Field()->Text(), "2C");

    Type("FF");
    Click(GoldDropEditor::kSave);
    EXPECT_EQ(g_rom[0x34BF2], 0xFF);
    EXPECT_EQ(g_rom[0x34BF3], 0x01);

    Type("1FF");  // no carry into the high byte
    Click(GoldDropEditor::kSave);
    EXPECT_EQ(g_rom[0x34BF2], 0xFF);
    EXPECT_EQ(g_rom[0x34BF3], 0x01);
}

TEST_F(GoldDropEditorTest, ResetRestoresTheLowByteOnly) {
    SetLoadedByte(0x34C0C, 0xB4);
    SetLoadedByte(0x34C0D, 0x62);
    // Differs from the loaded 62, so a reset that also wrote the high byte would be caught.
    g_rom[0x34C0D] = 0x63;
    Select(15);  // #16
    Type("3");
    Click(GoldDropEditor::kSave);
    Click(GoldDropEditor::kReset);
    EXPECT_EQ(g_rom[0x34C0C], 0xB4);
    EXPECT_EQ(g_rom[0x34C0D], 0x63);
    EXPECT_EQ(Field()->Text(), "B4");
}

}  // namespace
