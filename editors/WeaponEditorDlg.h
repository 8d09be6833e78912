#pragma once

#include "editors/ByteTableEditor.h"

// Edits each weapon's damage at every charge level and the cost of a full charge.
class CWeaponEditorDlg : public ByteTableEditor {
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
};
