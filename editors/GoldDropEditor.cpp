/*
 * Sets up the shared table editor for the gold drop table, with one data field, nothing to run
 * before an entry is shown, and controls numbered as in dialog template 103.
 */
#include "editors/GoldDropEditor.h"

#include "editors/GoldDropTable.h"

CGoldDropEditor::CGoldDropEditor(RomImage& rom, const RomImage& pristine, QWidget* parentWindow)
    : ByteTableEditor(std::make_unique<GoldDropTable>(),
                      {.dialogTemplate = 103,
                       .list = kList,
                       .fields = {kAmount},
                       .autoSave = kAutoSave,
                       .save = kSave,
                       .reset = kReset,
                       .appIcon = false,
                       .beforeShow = {}},
                      rom, pristine, parentWindow) {}
