#pragma once

#include "monsters/MonsterEditorDlg.h"
#include "rom/RomStore.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"
#include "toolkit/StaticText.h"

#include <QPushButton>
#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace monster_editor {

// The edit of each record field, by field number; 0 for field 20, which has none.
inline constexpr std::array<int, 31> kFieldEdit = {
    1004, 1005, 1006, 1010, 1014, 1013, 1015, 1024, 1008, 1009, 1025, 1011, 1012, 1026, 1027, 1028,
    1029, 1030, 1031, 1032, 0,    1034, 1035, 1037, 1038, 1039, 1040, 1041, 1042, 1043, 1044,
};

// The template's numbers, written out here rather than taken from the dialog's own enum, so that
// a wrong number in the dialog shows as a failing test.
enum Control {
    kOk = 1,
    kCancel = 2,
    kList = 1002,
    kReset = 1007,
    kIndexText = 1016,
    kPointerText = 1017,
    kOffsetText = 1018,
    kLengthText = 1023,
    kEarth = 1019,
    kFire = 1020,
    kWater = 1021,
    kThunder = 1022,
    kSave = 1036,
    kAutoSave = 1045,
    kNote = 1046,
    kLevelComponent = 1049,
    kActualExperience = 1058,
    kPoison = 1059,
    kParalysis = 1060,
    kCurse = 1061,
    kGoldDrop = 1064,
    kStone = 1086,
    kLevelToHurt = 1012,
    kMoreAttack = 1031,
    kFactor = 1034,
};

inline constexpr std::array<int, 9> kBoxes = {kEarth, kFire,      kWater, kThunder, kPoison,
                                              kStone, kParalysis, kCurse, kAutoSave};

// The sixteen gold drop amounts the fixture image holds, in table order, and how the selector
// lists them.
inline constexpr std::array<std::uint16_t, 16> kGoldAmounts = {
    0x0000, 0xFFFF, 0x0001, 0x1234, 0x00A0, 0x0100, 0x000F, 0x8000,
    0x0010, 0x7FFF, 0x0ABC, 0x0002, 0xF00D, 0x0020, 0x00FF, 0x0030};
inline const std::array<const char*, 16> kGoldTexts = {"0",    "FFFF", "1",  "1234", "A0",  "100",
                                                       "F",    "8000", "10", "7FFF", "ABC", "2",
                                                       "F00D", "20",   "FF", "30"};

// A byte as a field shows it, by the C library's "%X" rather than the program's own formatting.
inline QString Hex(std::uint32_t value) {
    return QString::asprintf("%X", value);
}

// Values 0x40 + field number, `field10` in field 10: the factor 0x55 is in the direct form, and
// field 20 (0x54) is Water with gold drop entry 5.
using fixture::NumberedValues;

// The monster editor opened over a patterned image whose monster records lie back to back
// (odd indexes in the short layout), driven through its real widgets. Tests change image_
// before Open().
class MonsterEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        image_ = fixture::LaidOutImage(0xD1A106);
        for (std::size_t n = 0; n < kGoldAmounts.size(); ++n) {
            image_[0x34BEE + 2 * n] = static_cast<std::uint8_t>(kGoldAmounts[n] & 0xFF);
            image_[0x34BEE + 2 * n + 1] = static_cast<std::uint8_t>(kGoldAmounts[n] >> 8);
        }
    }
    void TearDown() override { fixture::ResetStore(); }

    void Open() {
        fixture::LoadIntoStore(image_);
        dialog_.Create();
    }

    // The ROM file offset of monster `index`'s record, read from the pointer table.
    std::size_t RecordOffset(int index) const { return fixture::RecordOffsetIn(image_, index); }
    void SetValues(int index, const MonsterValues& values) {
        fixture::SetMonsterValues(image_, index, values);
    }

    TreeList* List() const { return dialog_.Control<TreeList>(kList); }
    EditControl* Edit(int id) const { return dialog_.Control<EditControl>(id); }
    EditControl* FieldEdit(int field) const { return Edit(kFieldEdit[field]); }
    CheckBox* Box(int id) const { return dialog_.Control<CheckBox>(id); }
    DropList* GoldDrop() const { return dialog_.Control<DropList>(kGoldDrop); }
    QString StaticTextOf(int id) const { return dialog_.Control<StaticText>(id)->Text(); }

    void Select(int index) { driver::Select(List(), index); }
    void Type(int id, const QString& text) { driver::Type(Edit(id), text); }
    void TypeField(int field, const QString& text) { driver::Type(FieldEdit(field), text); }
    void Click(int id) { driver::ClickControl(dialog_, id); }

    RomImage image_{};
    CMonsterEditorDlg dialog_{g_rom};
};

}  // namespace monster_editor
