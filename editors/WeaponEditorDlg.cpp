#include "editors/WeaponEditorDlg.h"

#include "toolkit/CheckBox.h"
#include "toolkit/EditControl.h"
#include "toolkit/PushButton.h"

namespace {

constexpr int kTemplate = 131;

}  // namespace

CWeaponEditorDlg::CWeaponEditorDlg(RomImage& rom, const RomImage& pristine, QWidget* parentWindow)
    : Dialog(kTemplate, parentWindow),
      fields_(table_, rom, pristine),
      behaviour_({[this](std::uint32_t v) { ShowWeapon(v); },
                  [this](std::uint32_t v) { fields_.Save(v); },
                  [this](std::uint32_t v) { fields_.Reset(v); }}) {}

void CWeaponEditorDlg::DoDataExchange() {
    list_ = Control<TreeList>(kList);
    for (int field = 0; field < WeaponTable::kFieldCount; ++field) {
        fieldEdits_[field] = Control<EditControl>(kFirstField + field);
    }
    autoSave_ = Control<CheckBox>(kAutoSave);
    save_ = Control<PushButton>(kSave);
    reset_ = Control<PushButton>(kReset);
}

bool CWeaponEditorDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    fields_.Bind({fieldEdits_.begin(), fieldEdits_.end()});
    behaviour_.Attach(list_, autoSave_, save_, reset_, table_.Entries());
    return true;
}

void CWeaponEditorDlg::OnOK() {
    behaviour_.SaveSelected();
    Dialog::OnOK();
}

void CWeaponEditorDlg::ShowWeapon(std::uint32_t value) {
    const bool sword = WeaponTable::IsSword(value);
    for (int field : {WeaponTable::kCharge1, WeaponTable::kCharge2, WeaponTable::kCharge3}) {
        fieldEdits_[field]->Enable(sword);
    }
    fields_.Show(value);
}
