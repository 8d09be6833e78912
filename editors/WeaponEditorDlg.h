#pragma once

#include "editors/ByteTableFields.h"
#include "editors/TableEditorBehaviour.h"
#include "editors/WeaponTable.h"
#include "toolkit/Dialog.h"

#include <array>

class CheckBox;
class EditControl;
class PushButton;

// Edits each weapon's damage at every charge level and the cost of a full charge.
class CWeaponEditorDlg : public Dialog {
    Q_OBJECT
public:
    // The template's numbers of the controls the editor binds.
    enum ControlId : int {
        kSave = 1010,
        kList = 1050,
        kFirstField = 1051,
        kAutoSave = 1056,
        kReset = 1057
    };
    CWeaponEditorDlg(RomImage& rom, const RomImage& pristine, QWidget* parentWindow = nullptr);

    // What the list does with entries: saves and resets are reported there.
    [[nodiscard]] TableEditorBehaviour& Behaviour() { return behaviour_; }

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // The charge damage fields are enabled for the swords only; for "No Weapon" they keep
    // whatever text they hold.
    void ShowWeapon(std::uint32_t value);

    WeaponTable table_;
    ByteTableFields fields_;
    TableEditorBehaviour behaviour_;

    TreeList* list_ = nullptr;
    std::array<EditControl*, WeaponTable::kFieldCount> fieldEdits_{};
    CheckBox* autoSave_ = nullptr;
    PushButton* save_ = nullptr;
    PushButton* reset_ = nullptr;
};
