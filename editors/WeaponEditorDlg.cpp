/*
 * Sets up the shared table editor for the weapons. It hands over the control numbers in field
 * order, and a hook that switches the charge damage fields on or off for the entry concerned.
 */
#include "editors/WeaponEditorDlg.h"

#include "editors/WeaponTable.h"
#include "toolkit/EditControl.h"

namespace {

std::vector<int> FieldControls() {
    std::vector<int> controls;
    controls.reserve(WeaponTable::kFieldCount);
    for (int field = 0; field < WeaponTable::kFieldCount; ++field) {
        // The field controls are numbered without gaps: field 0 is 1051 and field 4, the charge
        // cost, is 1055, just below kAutoSave.
        controls.push_back(CWeaponEditorDlg::kFirstField + field);
    }
    return controls;
}

// The charge damage fields are enabled for the swords only; for "No Weapon" they keep whatever
// text they hold.
void EnableSwordFields(std::uint32_t value, const std::vector<EditControl*>& fields) {
    const bool sword = WeaponTable::IsSword(value);
    // WeaponTable::FieldOffset gives these fields no offset for other entries, so there is no byte
    // to edit.
    for (int field : {WeaponTable::kCharge1, WeaponTable::kCharge2, WeaponTable::kCharge3}) {
        fields[field]->Enable(sword);
    }
}

}  // namespace

CWeaponEditorDlg::CWeaponEditorDlg(RomImage& rom, const RomImage& pristine, QWidget* parentWindow)
    : ByteTableEditor(std::make_unique<WeaponTable>(),
                      {.dialogTemplate = 131,
                       .list = kList,
                       .fields = FieldControls(),
                       .autoSave = kAutoSave,
                       .save = kSave,
                       .reset = kReset,
                       .appIcon = false,
                       .beforeShow = EnableSwordFields},
                      rom, pristine, parentWindow) {}
