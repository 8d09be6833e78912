#pragma once

#include "common/TableEntry.h"
#include "toolkit/TreeList.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CheckBox;
class PushButton;

// What every table editor does with its entry list and buttons: a change of selection saves
// the entry left when auto-save is checked and shows the entry chosen; Save saves the selected
// entry; Reset Selection resets it; "OK (Saves)" saves it before the dialog ends. The editor
// supplies what showing, saving and resetting an entry means.
class TableEditorBehaviour : public QObject {
    Q_OBJECT
public:
    using EntryAction = std::function<void(std::uint32_t value)>;
    struct Actions {
        EntryAction show;
        EntryAction save;
        // Empty: Reset Selection selects a neighbour and then the entry again, with auto-save
        // suspended, so the entry is shown afresh and nothing is written.
        EntryAction reset;
    };

    explicit TableEditorBehaviour(Actions actions);

    // Binds to the controls of a new run of the dialog and fills the list in order. Nothing is
    // selected and auto-save starts unchecked.
    void Attach(TreeList* list, CheckBox* autoSave, PushButton* save, PushButton* reset,
                const std::vector<TableEntry>& entries);

    // Saves the selected entry, if any; "OK (Saves)" calls this before ending the dialog.
    void SaveSelected();
    void ResetSelected();

    // The next Attach selects the entry with `value` once the list is filled, as a click would.
    void SelectOnNextAttach(std::uint32_t value) { selectOnAttach_ = value; }

signals:
    // After the entry labelled `label` was saved (Save, auto-save, "OK (Saves)"), or reset by an
    // editor whose Reset Selection writes or shows the file's values.
    void EntrySaved(const QString& label);
    void EntryReset(const QString& label);

private:
    void OnSelectionChanged(TreeItem* left, TreeItem* chosen);
    void Save(TreeItem* item);
    void SelectValue(std::uint32_t value);
    void Reselect(TreeItem* item);

    Actions actions_;
    TreeList* list_ = nullptr;
    CheckBox* autoSave_ = nullptr;
    std::optional<std::uint32_t> selectOnAttach_;
};
