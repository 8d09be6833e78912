/*
 * Hands the armor table and the dialog's control numbers to ByteTableEditor, which does the rest.
 * The one edit listed in fields stands for the table's one field.
 */
#include "editors/ArmorEditorDlg.h"

#include "editors/ArmorTable.h"

CArmorEditorDlg::CArmorEditorDlg(RomImage& rom, const RomImage& pristine, QWidget* parentWindow)
    : ByteTableEditor(std::make_unique<ArmorTable>(),
                      {.dialogTemplate = 133,
                       .list = kList,
                       .fields = {kDefense},
                       .autoSave = kAutoSave,
                       .save = kSave,
                       .reset = kReset,
                       .appIcon = true,
                       .beforeShow = {}},
                      rom, pristine, parentWindow) {}
