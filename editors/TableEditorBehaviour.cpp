/*
 * Turns list selections and button clicks into the show, save and reset actions the editor
 * supplied. Attach binds the controls of a dialog run; after that a selection change goes through
 * OnSelectionChanged, and the buttons act on the selected entry. Before the first Attach there is
 * no list, and saving or resetting the selection does nothing.
 */
#include "editors/TableEditorBehaviour.h"

#include "toolkit/CheckBox.h"
#include "toolkit/PushButton.h"

#include <utility>

TableEditorBehaviour::TableEditorBehaviour(Actions actions) : actions_(std::move(actions)) {}

void TableEditorBehaviour::Attach(TreeList* list, CheckBox* autoSave, PushButton* save,
                                  PushButton* reset, const std::vector<TableEntry>& entries) {
    list_ = list;
    autoSave_ = autoSave;
    for (const TableEntry& entry : entries) {
        list_->InsertItem(entry.label, entry.value);
    }
    list_->FitColumnToLabels();
    connect(list_, &TreeList::SelectionChanged, this, &TableEditorBehaviour::OnSelectionChanged);
    connect(save, &PushButton::clicked, this, &TableEditorBehaviour::SaveSelected);
    connect(reset, &PushButton::clicked, this, &TableEditorBehaviour::ResetSelected);
    // Taking the request clears it, so it serves one Attach only. This must follow the
    // connections, or the selection would not reach OnSelectionChanged and the entry would not be
    // shown.
    if (const std::optional<std::uint32_t> value = std::exchange(selectOnAttach_, std::nullopt)) {
        SelectValue(*value);
    }
}

// The first row with the value wins; a value not in the list leaves the selection alone.
void TableEditorBehaviour::SelectValue(std::uint32_t value) {
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        if (TreeList::ItemValue(list_->topLevelItem(row)) == value) {
            list_->SelectItem(list_->topLevelItem(row));
            list_->scrollToItem(list_->topLevelItem(row));
            return;
        }
    }
}

void TableEditorBehaviour::Save(TreeItem* item) {
    actions_.save(TreeList::ItemValue(item));
    emit EntrySaved(item->text(0));
}

void TableEditorBehaviour::OnSelectionChanged(TreeItem* left, TreeItem* chosen) {
    // The fields still hold the texts of the entry being left.
    if (left && autoSave_->IsChecked()) {
        Save(left);
    }
    actions_.show(TreeList::ItemValue(chosen));
}

void TableEditorBehaviour::SaveSelected() {
    if (TreeItem* item = list_ ? list_->SelectedItem() : nullptr) {
        Save(item);
    }
}

void TableEditorBehaviour::ResetSelected() {
    TreeItem* item = list_ ? list_->SelectedItem() : nullptr;
    if (!item) {
        return;
    }
    if (actions_.reset) {
        actions_.reset(TreeList::ItemValue(item));
        emit EntryReset(item->text(0));
    } else {
        Reselect(item);
    }
}

// Moving away and back runs OnSelectionChanged twice, and the second run shows the entry afresh.
// With auto-save on, the first would save the very texts the reset is meant to discard.
void TableEditorBehaviour::Reselect(TreeItem* item) {
    TreeItem* neighbour = list_->NextSibling(item);
    if (!neighbour) {
        neighbour = list_->PrevSibling(item);
    }
    const bool autoSave = autoSave_->IsChecked();
    autoSave_->SetCheck(false);
    if (neighbour) {
        list_->SelectItem(neighbour);
        list_->SelectItem(item);
    } else {
        // A list of one entry: show it again directly.
        actions_.show(TreeList::ItemValue(item));
    }
    autoSave_->SetCheck(autoSave);
}
