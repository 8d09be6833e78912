#pragma once

#include "editors/ArmorTable.h"
#include "editors/ByteTableFields.h"
#include "editors/TableEditorBehaviour.h"
#include "toolkit/Dialog.h"

#include <QIcon>

class CheckBox;
class EditControl;
class PushButton;

// Edits the defense value of each armor and shield.
class CArmorEditorDlg : public Dialog {
    Q_OBJECT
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

    // What the list does with entries: saves and resets are reported there.
    [[nodiscard]] TableEditorBehaviour& Behaviour() { return behaviour_; }

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    ArmorTable table_;
    ByteTableFields fields_;
    TableEditorBehaviour behaviour_;
    QIcon icon_;

    TreeList* list_ = nullptr;
    EditControl* defense_ = nullptr;
    CheckBox* autoSave_ = nullptr;
    PushButton* save_ = nullptr;
    PushButton* reset_ = nullptr;
};
