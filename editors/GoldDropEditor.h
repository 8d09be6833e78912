#pragma once

#include "editors/ByteTableEditor.h"

// Edits the low byte of each of the sixteen gold drop amounts.
class CGoldDropEditor : public ByteTableEditor {
public:
    // The template's numbers of the controls the editor binds.
    enum ControlId : int {
        kSave = 1010,
        kList = 1060,
        kAmount = 1061,
        kAutoSave = 1062,
        kReset = 1063
    };
    CGoldDropEditor(RomImage& rom, const RomImage& pristine, QWidget* parentWindow = nullptr);
};
