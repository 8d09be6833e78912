#pragma once

#include "app/toolkit/Dialog.h"
#include "editors/ArmorTable.h"
#include "editors/ByteTableFields.h"
#include "editors/TableEditorBehaviour.h"

#include <QIcon>

class CheckBox;
class EditControl;
class QPushButton;

// Edits the defense value of each armor and shield.
class CArmorEditorDlg : public Dialog {
    Q_OBJECT
public:
    explicit CArmorEditorDlg(QWidget* parentWindow = nullptr);

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    ArmorTable table_;
    ByteTableFields fields_{table_};
    TableEditorBehaviour behaviour_;
    QIcon icon_;

    TreeList* list_ = nullptr;
    EditControl* defense_ = nullptr;
    CheckBox* autoSave_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* reset_ = nullptr;
};
