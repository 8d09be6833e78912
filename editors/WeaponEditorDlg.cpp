#include "editors/WeaponEditorDlg.h"

#include "app/toolkit/CheckBox.h"
#include "app/toolkit/EditControl.h"

#include <QPushButton>

namespace {

constexpr int kTemplate = 131;
enum Control { kSave = 1010, kList = 1050, kFirstField = 1051, kAutoSave = 1056, kReset = 1057 };

}  // namespace

CWeaponEditorDlg::CWeaponEditorDlg(QWidget* parentWindow)
    : Dialog(kTemplate, parentWindow),
      behaviour_({[this](std::uint32_t v) { ShowWeapon(v); },
                  [this](std::uint32_t v) { fields_.Save(v); },
                  [this](std::uint32_t v) { fields_.Reset(v); }}) {}

void CWeaponEditorDlg::DoDataExchange() {
    list_ = Control<TreeList>(kList);
    for (int field = 0; field < WeaponTable::kFieldCount; ++field) {
        fieldEdits_[field] = Control<EditControl>(kFirstField + field);
    }
    autoSave_ = Control<CheckBox>(kAutoSave);
    save_ = Control<QPushButton>(kSave);
    reset_ = Control<QPushButton>(kReset);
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
