#pragma once

#include "changes/ChangesList.h"
#include "changes/ImageCrc.h"
#include "rom/RomStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

class Dialog;
class QComboBox;
class ReportList;
class RomDocument;
class StaticText;
class QTabWidget;

// The main window's view of the work: the open file's name, folder, size and CRC32, whether the
// working image has unsaved changes, and every change since the file was opened, by table, entry
// and field, then the other changed bytes. While another file is compared, the list can show the
// differences from that file instead, and follows the document when it starts or stops comparing.
// Before a file is open it says how to open one.
class ChangesPanel : public QObject {
    Q_OBJECT
public:
    explicit ChangesPanel(const RomDocument& document);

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
    // The list is now a page of `tabs`, which are shown and hidden with it; the choice of what
    // it compares against sits in the tabs' corner.
    void PlaceListIn(QTabWidget* tabs);
    // Shows the document's file, when one is open, with its changes.
    void Show();

signals:
    // A field change's row was activated: its table's key and the entry's item value.
    void OpenEntry(const QString& tableKey, std::uint32_t entry);

private:
    [[nodiscard]] bool AgainstCompared() const;
    // The list can show the differences from the compared file while there is one; without one
    // it shows the changes since the file was opened.
    void FollowComparison();
    void ShowList(bool open);
    void ShowFile();
    void ShowChanges(const RomImage& base, const RomImage& working);
    // Puts the rows of `shown_` that `splices` made into the list.
    void ShowRows(std::span<const RowSplice> splices);
    void OnRowActivated(int row);

    const RomDocument& document_;
    StaticText* hint_ = nullptr;
    StaticText* fileName_ = nullptr;
    StaticText* folder_ = nullptr;
    StaticText* sizeAndCrc_ = nullptr;
    StaticText* unsaved_ = nullptr;
    StaticText* changesTitle_ = nullptr;
    // Gone with the run of the window it was bound to.
    QPointer<ReportList> changes_;
    QTabWidget* tabs_ = nullptr;
    QComboBox* basis_ = nullptr;
    ImageCrc workingCrc_;
    QStringList headings_;
    // The rows the list shows; a refresh makes and replaces only those that differ. A field's row
    // opens its entry's editor.
    ChangesList shown_;
};
