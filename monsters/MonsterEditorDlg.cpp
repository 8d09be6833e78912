/*
 * Runs the monster editor dialog: it binds the controls, fills the list and moves record fields
 * between the controls and the ROM image. At opening the records are copied, and entries are shown
 * from that copy. The list behaviour calls back into ShowMonster and SaveMonster with the entry's
 * value, which is the monster index. Most fields have their own hex edit; kResistanceField is
 * instead split over four check boxes and a drop list, and put together again on saving.
 */
#include "monsters/MonsterEditorDlg.h"

#include "common/HexText.h"
#include "editors/GoldDropTable.h"
#include "monsters/MonsterBitFields.h"
#include "monsters/MonsterCatalogue.h"
#include "monsters/MonsterFieldNames.h"
#include "monsters/MonsterFieldText.h"
#include "monsters/MonsterInfoPanel.h"
#include "toolkit/CheckBox.h"
#include "toolkit/DropList.h"
#include "toolkit/EditControl.h"
#include "toolkit/PushButton.h"
#include "toolkit/StaticText.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kTemplate = 130;
constexpr int kAppIcon = 128;

// The edit of each field, by field number; 0 for kResistanceField.
constexpr std::array<int, kMonsterFieldCount> kFieldEdits = {
    1004, 1005, 1006, 1010, 1014, 1013, 1015, 1024, 1008, 1009, 1025, 1011, 1012, 1026, 1027, 1028,
    1029, 1030, 1031, 1032, 0,    1034, 1035, 1037, 1038, 1039, 1040, 1041, 1042, 1043, 1044,
};

}  // namespace

// The callbacks only capture this. They use control pointers that stay null until DoDataExchange
// and records that OnInitDialog fills, so they must not run before the dialog is opened.
CMonsterEditorDlg::CMonsterEditorDlg(RomImage& rom, QWidget* parentWindow)
    : Dialog(kTemplate, parentWindow),
      rom_(rom),
      behaviour_({[this](std::uint32_t v) { ShowMonster(v); },
                  [this](std::uint32_t v) { SaveMonster(v); },
                  // None: Reset Selection selects the entry again, showing the record copy.
                  {}}),
      icon_(LoadAppIcon(kAppIcon)) {}

void CMonsterEditorDlg::DoDataExchange() {
    list_ = Control<TreeList>(kList);
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        // A zero in kFieldEdits gives a null pointer, so code that walks fieldEdits_ has to skip
        // kResistanceField or test for null.
        fieldEdits_[field] =
            kFieldEdits[field] ? Control<EditControl>(kFieldEdits[field]) : nullptr;
    }
    levelComponent_ = Control<EditControl>(kLevelComponent);
    actualExperience_ = Control<EditControl>(kActualExperience);
    indexText_ = Control<StaticText>(kIndexText);
    pointerText_ = Control<StaticText>(kPointerText);
    offsetText_ = Control<StaticText>(kOffsetText);
    lengthText_ = Control<StaticText>(kLengthText);
    note_ = Control<StaticText>(kNote);
    // Position i here is paired with kResistances[i].bit when showing and saving, so both orders
    // must change together.
    resistances_ = {Control<CheckBox>(kEarth), Control<CheckBox>(kFire), Control<CheckBox>(kWater),
                    Control<CheckBox>(kThunder)};
    poison_ = Control<CheckBox>(kPoison);
    paralysis_ = Control<CheckBox>(kParalysis);
    curse_ = Control<CheckBox>(kCurse);
    stone_ = Control<CheckBox>(kStone);
    goldDrop_ = Control<DropList>(kGoldDrop);
    autoSave_ = Control<CheckBox>(kAutoSave);
    save_ = Control<PushButton>(kSave);
    reset_ = Control<PushButton>(kReset);
}

bool CMonsterEditorDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    SetIcon(icon_, true);
    SetIcon(icon_, false);
    // Has to come before the entries are built, since their labels take the record offsets from
    // this copy.
    records_.Fill(rom_);
    linked_.Attach({list_, fieldEdits_[kLevelField], levelComponent_, fieldEdits_[kMoreAttackField],
                    fieldEdits_[kFactorField], actualExperience_, poison_, paralysis_, curse_,
                    stone_});
    std::vector<TableEntry> entries;
    for (int index = 0; index < kMonsterCount; ++index) {
        const auto monster = static_cast<MonsterIndex>(index);
        entries.push_back({MonsterLabel(monster, records_.Record(monster).Offset()),
                           static_cast<std::uint32_t>(index)});
    }
    behaviour_.Attach(list_, autoSave_, save_, reset_, entries);
    FillGoldDropSelector();
    return true;
}

// Saves before the base class handles OK, because SaveMonster reads its values from the controls.
void CMonsterEditorDlg::OnOK() {
    behaviour_.SaveSelected();
    Dialog::OnOK();
}

void CMonsterEditorDlg::FillGoldDropSelector() {
    // Entry n of the selector is gold drop index n.
    for (int n = 0; n < GoldDropTable::kEntries; ++n) {
        // The amount is display text only; saving stores the position of the selection.
        goldDrop_->AddString(FormatHex(GoldDropTable::Amount(rom_, n)));
    }
}

void CMonsterEditorDlg::ShowMonster(std::uint32_t value) {
    const auto index = static_cast<MonsterIndex>(value);
    const MonsterInfoTexts info = MonsterInfo(index, records_.Record(index));
    pointerText_->SetText(info.pointer);
    offsetText_->SetText(info.offset);
    lengthText_->SetText(info.length);
    indexText_->SetText(info.index);
    note_->SetText(MonsterNote(index));
    // Setting the texts of fields 12, 18 and 21 runs their handlers, which fill the derived
    // controls; kResistanceField comes last.
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        // This field has no edit, and ShowField would dereference the null pointer.
        if (field != kResistanceField) {
            ShowField(index, field);
        }
    }
    ShowResistancesAndGoldDrop(index);
}

// Handles the derived controls first and the field's own edit last, so that the handler run by the
// new text finds them already enabled or cleared. A field can be absent because the record is too
// short or, for field 11, because the short layout leaves it out.
void CMonsterEditorDlg::ShowField(MonsterIndex index, int field) {
    const bool present = records_.FieldPresent(index, field);
    switch (field) {
        case kLevelField:
            if (!present) {
                poison_->SetCheck(false);
                levelComponent_->SetText({});
            }
            poison_->Enable(present);
            levelComponent_->Enable(present);
            break;
        case kMoreAttackField:
            for (CheckBox* box : {paralysis_, stone_, curse_}) {
                if (!present) {
                    box->SetCheck(false);
                }
                box->Enable(present);
            }
            break;
        case kFactorField:
            if (!present) {
                actualExperience_->SetText({});
            }
            actualExperience_->Enable(present);
            break;
        default:
            break;
    }
    EditControl* edit = fieldEdits_[field];
    edit->Enable(present);
    edit->SetText(present ? FormatHexByte(records_.Record(index).values[field]) : QString());
}

// A value of 0x35 checks the boxes for bits 0x01 and 0x04 and selects gold drop 3. An absent field
// counts as 0, which clears the boxes.
void CMonsterEditorDlg::ShowResistancesAndGoldDrop(MonsterIndex index) {
    const bool present = records_.FieldPresent(index, kResistanceField);
    const std::uint8_t resistanceField =
        present ? records_.Record(index).values[kResistanceField] : 0;
    for (std::size_t i = 0; i < resistances_.size(); ++i) {
        resistances_[i]->SetCheck(IsBitSet(resistanceField, kResistances[i].bit));
        resistances_[i]->Enable(present);
    }
    // Entry 0 is a real gold drop, so an absent field is shown as -1, no selection.
    goldDrop_->SetCurSel(present ? GoldDropIndex(resistanceField) : -1);
    goldDrop_->Enable(present);
}

// Collects the bytes from the field edits alone. The level, experience and ailment controls are
// not read here, so a change made in them counts only once it has reached the edit of its field.
void CMonsterEditorDlg::SaveMonster(std::uint32_t value) {
    MonsterFieldBytes bytes{};
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        if (fieldEdits_[field]) {
            bytes[field] = MonsterFieldByte(fieldEdits_[field]->Text());
        }
    }
    bytes[kResistanceField] = ComposedResistancesAndGoldDrop();
    records_.Save(rom_, static_cast<MonsterIndex>(value), bytes);
}

// Reverses ShowResistancesAndGoldDrop: bits 0x01 and 0x04 with entry 3 give 0x05 + 0x30 = 0x35.
// Starting from 0 leaves unchecked resistances clear.
std::uint8_t CMonsterEditorDlg::ComposedResistancesAndGoldDrop() const {
    std::uint8_t resistances = 0;
    for (std::size_t i = 0; i < resistances_.size(); ++i) {
        resistances = WithBit(resistances, kResistances[i].bit, resistances_[i]->IsChecked());
    }
    // No gold drop selected counts as entry 0.
    const int goldDrop = std::max(goldDrop_->GetCurSel(), 0);
    // Only four bits of the index are kept, so a selection of 16 would be stored as 0.
    return ComposeField20(resistances, static_cast<std::uint8_t>(goldDrop));
}
