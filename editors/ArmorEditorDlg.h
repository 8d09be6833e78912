#pragma once

#include "editors/ByteTableEditor.h"

// Edits the defense value of each armor and shield.
class CArmorEditorDlg : public ByteTableEditor {
public:
    // The template's numbers of the controls the editor binds.
    enum ControlId : int {
        kList = 1008,
        kDefense = 1009,
        kReset = 1010,
        kSave = 1011,
        kAutoSave = 1047
    };
    CArmorEditorDlg(RomImage& rom, const RomImage& pristine, QWidget* parentWindow = nullptr);
};
