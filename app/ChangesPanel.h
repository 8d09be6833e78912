#pragma once

#include "rom/RomStore.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class Dialog;
class ReportList;
class RomDocument;
class StaticText;
class QTabWidget;

// The main window's view of the work: the open file's name, folder, size and CRC32, whether the
// working image has unsaved changes, and every change since the file was opened, by table, entry
// and field, then the other changed bytes. Before a file is open it says how to open one.
class ChangesPanel : public QObject {
    Q_OBJECT
public:
    // The main window's controls that show it.
    enum ControlId : int {
        kHint = 1100,
        kFileName = 1101,
        kFolder = 1102,
        kSizeAndCrc = 1103,
        kUnsaved = 1104,
        kChangesTitle = 1105,
        kChanges = 1106,
    };

    // Binds to the controls of a new run of the main window.
    void Bind(const Dialog& window);
    // The list is now a page of `tabs`, which are shown and hidden with it.
    void PlaceListIn(QTabWidget* tabs) { tabs_ = tabs; }
    // Shows the document's file, when one is open, with the changes since it was opened.
    void Show(const RomDocument& document);

signals:
    // A field change's row was activated: its table's key and the entry's item value.
    void OpenEntry(const QString& tableKey, std::uint32_t entry);

private:
    void ShowList(bool open);
    void ShowFile(const RomDocument& document);
    void ShowChanges(const RomImage& opened, const RomImage& working);
    void OnRowActivated(std::uint32_t row);

    StaticText* hint_ = nullptr;
    StaticText* fileName_ = nullptr;
    StaticText* folder_ = nullptr;
    StaticText* sizeAndCrc_ = nullptr;
    StaticText* unsaved_ = nullptr;
    StaticText* changesTitle_ = nullptr;
    ReportList* changes_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    // The table and entry each row of the list opens; none for other bytes.
    std::vector<std::optional<std::pair<QString, std::uint32_t>>> targets_;
};
