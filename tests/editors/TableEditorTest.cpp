/*
 * Runs the same behaviour tests against the armor, weapon and gold drop dialogs. TypeParam
 * supplies the row count, control ids and byte offsets, so a test names rows and never an editor's
 * own addresses. The usual path is to plant a byte, select a row, type, press a button and then
 * compare g_rom and the field. Together they pin when typed text reaches the image: on save, on
 * OK, and on a row change with auto-save on.
 */
#include "tests/editors/EditorFixture.h"

#include <QTest>

namespace {

template <class Editor>
using TableEditorTest = EditorTest<Editor>;

using SmallEditors = ::testing::Types<ArmorEditor, WeaponEditor, GoldDropEditor>;
TYPED_TEST_SUITE(TableEditorTest, SmallEditors);

// Names from the fixture need this-> in these tests, because the base class depends on TypeParam.
TYPED_TEST(TableEditorTest, OpensWithNothingSelectedAndEmptyFields) {
    EXPECT_EQ(this->List()->topLevelItemCount(), TypeParam::kRows);
    EXPECT_EQ(this->List()->SelectedItem(), nullptr);
    EXPECT_FALSE(this->AutoSave()->IsChecked());
    EXPECT_EQ(this->Field()->Text(), "");
    EXPECT_TRUE(this->Field()->isEnabled());

    // Whatever the last run left, the next one starts afresh.
    this->Select(TypeParam::kRows - 1);
    this->Click(TypeParam::kAutoSave);
    this->Type("12");
    this->Click(1);
    // OK has closed the dialog; Create opens the same object again, so a leftover selection, check
    // mark or text would show here.
    this->dialog_.Create();
    EXPECT_EQ(this->List()->SelectedItem(), nullptr);
    EXPECT_FALSE(this->AutoSave()->IsChecked());
    EXPECT_EQ(this->Field()->Text(), "");
    EXPECT_TRUE(this->Field()->isEnabled());
}

TYPED_TEST(TableEditorTest, FirstSelectionSavesNothing) {
    this->SetLoadedByte(TypeParam::FieldOffset(1), 0x5A);
    this->Click(TypeParam::kAutoSave);
    this->Type("12");
    // Auto-save writes the row being left, but no row was selected yet. The typed 12 is dropped
    // and replaced by row 1's 5A.
    this->Select(1);
    EXPECT_EQ(g_rom, this->pristine_);
    EXPECT_EQ(this->Field()->Text(), "5A");
}

TYPED_TEST(TableEditorTest, AutoSaveWritesTheEntryLeftNotTheEntryChosen) {
    this->SetLoadedByte(TypeParam::FieldOffset(1), 0xE1);
    this->Select(0);
    this->Type("3c");
    this->Click(TypeParam::kAutoSave);
    // Row 0 has to be saved before the field is filled from row 1; the other way round, E1 would
    // be written to row 0.
    this->Select(1);
    EXPECT_EQ(g_rom[TypeParam::FieldOffset(0)], 0x3C);
    EXPECT_EQ(g_rom[TypeParam::FieldOffset(1)], 0xE1);
    EXPECT_EQ(this->Field()->Text(), "E1");
    this->Select(0);
    EXPECT_EQ(this->Field()->Text(), "3C");
}

TYPED_TEST(TableEditorTest, WithoutAutoSaveTypingIsLostOnSelectionChange) {
    // Shown as 9, without the leading zero, when row 0 is read from the image again.
    this->SetLoadedByte(TypeParam::FieldOffset(0), 0x09);
    this->Select(0);
    this->Type("3c");
    this->Select(1);
    this->Select(0);
    EXPECT_EQ(g_rom, this->pristine_);
    EXPECT_EQ(this->Field()->Text(), "9");
}

TYPED_TEST(TableEditorTest, SaveKeepsTheTypedText) {
    this->Select(2);
    this->Type("1ff");
    // Only the low eight bits are stored, 1FF becoming FF, and the field is not rewritten to
    // match.
    this->Click(TypeParam::kSave);
    EXPECT_EQ(g_rom[TypeParam::FieldOffset(2)], 0xFF);
    EXPECT_EQ(this->Field()->Text(), "1ff");
}

TYPED_TEST(TableEditorTest, SaveAndResetWithNothingSelectedDoNothing) {
    this->Type("7");
    this->Click(TypeParam::kSave);
    this->Click(TypeParam::kReset);
    EXPECT_EQ(g_rom, this->pristine_);
    EXPECT_EQ(this->Field()->Text(), "7");
}

TYPED_TEST(TableEditorTest, OkSavesTheSelectedEntryAndCloses) {
    this->Select(1);
    this->Type("5");
    // Control 1 is OK; it saves although auto-save is off.
    this->Click(1);
    EXPECT_FALSE(this->dialog_.IsOpen());
    EXPECT_EQ(this->dialog_.Result(), kIdOk);
    EXPECT_EQ(g_rom[TypeParam::FieldOffset(1)], 0x05);
}

TYPED_TEST(TableEditorTest, OkWithNothingSelectedOnlyCloses) {
    this->Type("5");
    this->Click(1);
    EXPECT_FALSE(this->dialog_.IsOpen());
    EXPECT_EQ(g_rom, this->pristine_);
}

TYPED_TEST(TableEditorTest, EnterInAFieldPressesOk) {
    this->Select(0);
    this->Type("44");
    QTest::keyClick(this->Field(), Qt::Key_Return);
    EXPECT_FALSE(this->dialog_.IsOpen());
    EXPECT_EQ(this->dialog_.Result(), kIdOk);
    EXPECT_EQ(g_rom[TypeParam::FieldOffset(0)], 0x44);
}

TYPED_TEST(TableEditorTest, CancelUndoesNothingSaved) {
    this->Select(0);
    this->Type("66");
    this->Click(TypeParam::kSave);
    this->Type("77");
    // Escape acts as Cancel: the unsaved 77 is dropped, while the 66 saved before stays in g_rom.
    QTest::keyClick(this->Field(), Qt::Key_Escape);
    EXPECT_FALSE(this->dialog_.IsOpen());
    EXPECT_EQ(this->dialog_.Result(), kIdCancel);
    EXPECT_EQ(g_rom[TypeParam::FieldOffset(0)], 0x66);

    this->dialog_.Create();
    this->Select(0);
    EXPECT_EQ(this->Field()->Text(), "66");
}

TYPED_TEST(TableEditorTest, NoHandlerTouchesAByteOutsideItsTables) {
    this->Click(TypeParam::kAutoSave);
    for (int row = 0; row < TypeParam::kRows; ++row) {
        this->Select(row);
        // The typed value is made from the row and is at most 17 * 7 + 1 = 120, hex 78, so it fits
        // in a byte.
        for (EditControl* edit : this->dialog_.Window()->template findChildren<EditControl*>()) {
            driver::Type(edit, QStringLiteral("%1").arg(row * 7 + 1, 0, 16));
        }
        if (row % 3 == 0) {
            this->Click(TypeParam::kSave);
        }
        // Saves fall on rows 0, 3, 6 and so on, resets on 1, 5, 9 and so on. Row 9, where an
        // editor has one, gets both in that order.
        if (row % 4 == 1) {
            this->Click(TypeParam::kReset);
        }
    }
    this->Click(1);
    // Without a real change, the next check would pass on an untouched image.
    EXPECT_NE(g_rom, this->pristine_);
    this->ExpectOnlyOwnBytesChanged();
    // Resets take their values from the pristine store, so no handler may write to it.
    EXPECT_EQ(g_romPristine, this->pristine_);
}

}  // namespace
