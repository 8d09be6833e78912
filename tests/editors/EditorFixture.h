/*
 * Gives the dialog tests one fixture that works for three editors. Each small struct holds an
 * editor's dialog type, control ids and offsets, and EditorTest<Editor> reads them at compile time
 * to find the widgets and drive them. SetUp loads a patterned image into the global store and then
 * creates the dialog; TearDown resets the store between tests. Tests compare g_rom with pristine_,
 * the fixture's own copy of the loaded image.
 */
#pragma once

#include "editors/ArmorEditorDlg.h"
#include "editors/GoldDropEditor.h"
#include "editors/WeaponEditorDlg.h"
#include "rom/RomStore.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/RomFixture.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <cstddef>

// What a test needs to know of each small editor: its controls, the byte its first data field
// stands for in each row, and which bytes belong to its tables.
struct ArmorEditor {
    using Dlg = CArmorEditorDlg;
    static constexpr int kRows = 18;
    static constexpr int kList = 1008, kField = 1009, kAutoSave = 1047, kSave = 1011, kReset = 1010;
    static std::size_t FieldOffset(int row) { return 0x34BD0 + row; }
    static bool Owns(std::size_t offset) { return offset >= 0x34BD0 && offset <= 0x34BE1; }
};

struct WeaponEditor {
    using Dlg = CWeaponEditorDlg;
    static constexpr int kRows = 5;
    static constexpr int kList = 1050, kField = 1051, kAutoSave = 1056, kSave = 1010, kReset = 1057;
    static std::size_t FieldOffset(int row) { return 0x34BE2 + row; }
    static bool Owns(std::size_t offset) {
        const std::size_t charges[] = {0x1AFFF, 0x1B018, 0x1B032, 0x1B09B, 0x1B0E6, 0x1B104,
                                       0x1B04B, 0x1B064, 0x1B07D, 0x1B123, 0x1B13C, 0x1B16C};
        for (std::size_t charge : charges) {
            if (offset == charge) {
                return true;
            }
        }
        // The two runs of five leave out 0x34BE7, which no weapon field uses, so a write there
        // counts as stray.
        return (offset >= 0x34BE2 && offset <= 0x34BE6) || (offset >= 0x34BE8 && offset <= 0x34BEC);
    }
};

struct GoldDropEditor {
    using Dlg = CGoldDropEditor;
    static constexpr int kRows = 16;
    static constexpr int kList = 1060, kField = 1061, kAutoSave = 1062, kSave = 1010, kReset = 1063;
    static std::size_t FieldOffset(int row) { return 0x34BEE + 2 * row; }
    static bool Owns(std::size_t offset) {
        // Ends at row 15's byte, 0x34BEE + 2 * 15 = 0x34C0C. Only even distances count, so a write
        // to an amount's high byte, such as 0x34BEF, is reported.
        return offset >= 0x34BEE && offset <= 0x34C0C && (offset - 0x34BEE) % 2 == 0;
    }
};

// An editor opened over a patterned image, driven through its real widgets.
template <class Editor>
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        pristine_ = fixture::PatternedImage(0xC0FFEE);
        fixture::LoadIntoStore(pristine_);
        dialog_.Create();
    }
    void TearDown() override { fixture::ResetStore(); }

    // `template` is needed because the type of dialog_ depends on Editor; without it the < would
    // be parsed as less-than.
    TreeList* List() const { return dialog_.template Control<TreeList>(Editor::kList); }
    EditControl* Edit(int id) const { return dialog_.template Control<EditControl>(id); }
    EditControl* Field() const { return Edit(Editor::kField); }
    CheckBox* AutoSave() const { return dialog_.template Control<CheckBox>(Editor::kAutoSave); }

    void Select(int row) { driver::Select(List(), row); }
    void Type(const QString& text) { driver::Type(Field(), text); }
    void Type(int id, const QString& text) { driver::Type(Edit(id), text); }
    void Click(int id) { driver::ClickControl(dialog_, id); }

    // Gives the byte at `offset` the value `byte` in the file as loaded: in the working and
    // pristine images alike.
    void SetLoadedByte(std::size_t offset, std::uint8_t byte) {
        // pristine_ has to change too, or later comparisons with it would report this byte as an
        // edit. The dialog is not refreshed here, so call this before selecting the row.
        pristine_[offset] = byte;
        g_rom[offset] = byte;
        g_romPristine[offset] = byte;
    }

    void ExpectOnlyOwnBytesChanged() const {
        // Also passes when nothing changed, so a test that expects edits must check for them
        // itself.
        for (std::size_t offset : fixture::ChangedOffsets(pristine_, g_rom)) {
            EXPECT_TRUE(Editor::Owns(offset)) << "changed " << std::hex << offset;
        }
    }

    RomImage pristine_{};
    // Constructed with the fixture, when SetUp has not yet loaded the two images it is given.
    typename Editor::Dlg dialog_{g_rom, g_romPristine};
};
