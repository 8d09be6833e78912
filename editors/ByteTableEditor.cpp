/*
 * Runs the dialog for one byte table: behaviour_ calls back with an entry's value, and fields_
 * shows, saves or resets that entry's bytes. DoDataExchange looks up the controls, which must have
 * happened before OnInitDialog binds them and hands the list its entries.
 */
#include "editors/ByteTableEditor.h"

#include "toolkit/CheckBox.h"
#include "toolkit/EditControl.h"
#include "toolkit/PushButton.h"

#include <utility>

namespace {

constexpr int kAppIcon = 128;

}  // namespace

// Members are built in the order of their declaration, so table_ must stay declared ahead of
// fields_, which is made from *table_. The base class reads the template number before layout is
// moved from.
ByteTableEditor::ByteTableEditor(std::unique_ptr<const ByteTable> table, ByteEditorLayout layout,
                                 RomImage& rom, const RomImage& pristine, QWidget* parentWindow)
    : Dialog(layout.dialogTemplate, parentWindow),
      table_(std::move(table)),
      layout_(std::move(layout)),
      fields_(*table_, rom, pristine),
      behaviour_({[this](std::uint32_t v) { ShowEntry(v); },
                  [this](std::uint32_t v) { fields_.Save(v); },
                  [this](std::uint32_t v) { fields_.Reset(v); }}) {
    if (layout_.appIcon) {
        icon_ = LoadAppIcon(kAppIcon);
    }
}

ByteTableEditor::~ByteTableEditor() = default;

void ByteTableEditor::DoDataExchange() {
    list_ = Control<TreeList>(layout_.list);
    // Emptied first, so that a repeated exchange does not list the edits twice.
    fieldEdits_.clear();
    for (int field : layout_.fields) {
        fieldEdits_.push_back(Control<EditControl>(field));
    }
    autoSave_ = Control<CheckBox>(layout_.autoSave);
    save_ = Control<PushButton>(layout_.save);
    reset_ = Control<PushButton>(layout_.reset);
}

bool ByteTableEditor::OnInitDialog() {
    Dialog::OnInitDialog();
    if (layout_.appIcon) {
        SetIcon(icon_, true);
        SetIcon(icon_, false);
    }
    // Bound before Attach, so that a callback finds its edits in place.
    fields_.Bind(fieldEdits_);
    behaviour_.Attach(list_, autoSave_, save_, reset_, table_->Entries());
    return true;
}

void ByteTableEditor::OnOK() {
    behaviour_.SaveSelected();
    Dialog::OnOK();
}

void ByteTableEditor::ShowEntry(std::uint32_t value) {
    // Runs first, so text it sets in a field that applies is overwritten by Show, while text in
    // one that does not apply remains.
    if (layout_.beforeShow) {
        layout_.beforeShow(value, fieldEdits_);
    }
    fields_.Show(value);
}
