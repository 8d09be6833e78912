#pragma once

#include "app/toolkit/Dialog.h"
#include "editors/ByteTableFields.h"
#include "editors/GoldDropTable.h"
#include "editors/TableEditorBehaviour.h"

class CheckBox;
class EditControl;
class QPushButton;

// Edits the low byte of each of the sixteen gold drop amounts.
class CGoldDropEditor : public Dialog {
    Q_OBJECT
public:
    explicit CGoldDropEditor(QWidget* parentWindow = nullptr);

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    GoldDropTable table_;
    ByteTableFields fields_{table_};
    TableEditorBehaviour behaviour_;

    TreeList* list_ = nullptr;
    EditControl* amount_ = nullptr;
    CheckBox* autoSave_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* reset_ = nullptr;
};
