#pragma once

#include "app/toolkit/Dialog.h"
#include "editors/ByteTableFields.h"
#include "editors/TableEditorBehaviour.h"
#include "editors/WeaponTable.h"

#include <array>

class CheckBox;
class EditControl;
class QPushButton;

// Edits each weapon's damage at every charge level and the cost of a full charge.
class CWeaponEditorDlg : public Dialog {
    Q_OBJECT
public:
    explicit CWeaponEditorDlg(QWidget* parentWindow = nullptr);

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // The charge damage fields are enabled for the swords only; for "No Weapon" they keep
    // whatever text they hold.
    void ShowWeapon(std::uint32_t value);

    WeaponTable table_;
    ByteTableFields fields_{table_};
    TableEditorBehaviour behaviour_;

    TreeList* list_ = nullptr;
    std::array<EditControl*, WeaponTable::kFieldCount> fieldEdits_{};
    CheckBox* autoSave_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* reset_ = nullptr;
};
