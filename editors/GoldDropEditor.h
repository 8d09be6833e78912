#pragma once

#include "editors/ByteTableFields.h"
#include "editors/GoldDropTable.h"
#include "editors/TableEditorBehaviour.h"
#include "toolkit/Dialog.h"

class CheckBox;
class EditControl;
class PushButton;

// Edits the low byte of each of the sixteen gold drop amounts.
class CGoldDropEditor : public Dialog {
    Q_OBJECT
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

    // What the list does with entries: saves and resets are reported there.
    [[nodiscard]] TableEditorBehaviour& Behaviour() { return behaviour_; }

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    GoldDropTable table_;
    ByteTableFields fields_;
    TableEditorBehaviour behaviour_;

    TreeList* list_ = nullptr;
    EditControl* amount_ = nullptr;
    CheckBox* autoSave_ = nullptr;
    PushButton* save_ = nullptr;
    PushButton* reset_ = nullptr;
};
