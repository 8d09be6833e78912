#pragma once

#include "editors/ByteTable.h"
#include "editors/ByteTableFields.h"
#include "editors/TableEditorBehaviour.h"
#include "toolkit/Dialog.h"

#include <QIcon>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CheckBox;
class EditControl;
class PushButton;

// Where a byte table's editor finds its controls, and what it does beyond the shared behaviour.
struct ByteEditorLayout {
    int dialogTemplate = 0;
    int list = 0;
    std::vector<int> fields;  // the data fields, in the table's field order
    int autoSave = 0;
    int save = 0;
    int reset = 0;
    bool appIcon = false;  // the window shows the application's icon
    // Runs before an entry's fields are shown, with the data fields in field order.
    std::function<void(std::uint32_t value, const std::vector<EditControl*>& fields)> beforeShow;
};

// The editor of a table whose data fields each stand for one byte of the image: the list of
// entries, one edit per field, and the shared Save, Reset Selection and auto-save behaviour.
class ByteTableEditor : public Dialog {
    Q_OBJECT
public:
    ByteTableEditor(std::unique_ptr<const ByteTable> table, ByteEditorLayout layout, RomImage& rom,
                    const RomImage& pristine, QWidget* parentWindow = nullptr);
    ~ByteTableEditor() override;

    // What the list does with entries: saves and resets are reported there.
    [[nodiscard]] TableEditorBehaviour& Behaviour() { return behaviour_; }

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowEntry(std::uint32_t value);

    std::unique_ptr<const ByteTable> table_;
    ByteEditorLayout layout_;
    ByteTableFields fields_;
    TableEditorBehaviour behaviour_;
    QIcon icon_;

    TreeList* list_ = nullptr;
    std::vector<EditControl*> fieldEdits_;
    CheckBox* autoSave_ = nullptr;
    PushButton* save_ = nullptr;
    PushButton* reset_ = nullptr;
};
