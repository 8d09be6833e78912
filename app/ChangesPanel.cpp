/*
 * Shows a document's file details and its changed fields and bytes in the controls of the main
 * window. Bind must come first, and PlaceListIn after it, because Bind forgets the tabs and the
 * chooser. From then on Show redraws from the document's current state, and it runs again when the
 * chooser or the document's comparison changes. The rows last shown are kept in shown_, so a
 * refresh yields splices and ShowRows touches just those rows of the list.
 */
#include "app/ChangesPanel.h"

#include "changes/ChangesList.h"
#include "changes/RomInfo.h"
#include "common/HexText.h"
#include "document/RomDocument.h"
#include "toolkit/Dialog.h"
#include "toolkit/ReportList.h"
#include "toolkit/StaticText.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>

#include <span>

namespace {

const QString kHintText = QStringLiteral(
    "No ROM file is open.\n"
    "Open one with File, Open ROM (Ctrl+O), name it on the command line (orvanta game.nes), or "
    "drop it on this window.");

// The choices of what the list compares the working image against, in the chooser's order.
enum Basis : int { kSinceOpened, kAgainstCompared };

// Pads to eight lowercase hex digits, so 0x1A2B reads 00001a2b.
QString CrcText(std::uint32_t crc) {
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0'));
}

// The list's headings; while it shows the differences from another file, the value columns name
// that file and the working image.
QStringList Headings(const QString& comparedName) {
    QStringList headings{QStringLiteral("Table"), QStringLiteral("Entry"), QStringLiteral("Field")};
    if (comparedName.isEmpty()) {
        headings << QStringLiteral("Old") << QStringLiteral("New");
    } else {
        headings << QStringLiteral("In ") + comparedName << QStringLiteral("Working");
    }
    return headings;
}

// A row's cells: table, entry, field, both values; or "Other bytes", the offsets and their count.
QStringList RowCells(const ChangesList& list, std::size_t row) {
    // Rows are numbered through both lists, fields first: with 3 fields, row 2 is the last field
    // and row 4 is otherBytes[1]. The row must be below the list's row count.
    if (row < list.fields.size()) {
        const FieldChangeRow& field = list.fields[row];
        return {field.table, field.entry, field.field, field.before, field.after};
    }
    const ByteChangeRow& bytes = list.otherBytes[row - list.fields.size()];
    return {
        QStringLiteral("Other bytes"), bytes.offsets,
        bytes.count == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes.count),
        QString(), QString()};
}

}  // namespace

ChangesPanel::ChangesPanel(const RomDocument& document) : document_(document) {
    connect(&document_, &RomDocument::ComparisonChanged, this, &ChangesPanel::FollowComparison);
}

void ChangesPanel::Bind(const Dialog& window) {
    hint_ = window.Control<StaticText>(kHint);
    fileName_ = window.Control<StaticText>(kFileName);
    folder_ = window.Control<StaticText>(kFolder);
    sizeAndCrc_ = window.Control<StaticText>(kSizeAndCrc);
    unsaved_ = window.Control<StaticText>(kUnsaved);
    changesTitle_ = window.Control<StaticText>(kChangesTitle);
    changes_ = window.Control<ReportList>(kChanges);
    // The tabs and the chooser belong to one run of the window. Until PlaceListIn sets them again,
    // ShowList works on the bare list and AgainstCompared is false.
    tabs_ = nullptr;
    basis_ = nullptr;
    headings_ = Headings(QString());
    changes_->SetColumns(headings_);
    // The rows remembered here must match those in the control, or the next splices would replace
    // the wrong ones; a newly bound list starts with none.
    shown_ = {};
    connect(changes_, &ReportList::RowActivated, this, &ChangesPanel::OnRowActivated);
}

void ChangesPanel::PlaceListIn(QTabWidget* tabs) {
    tabs_ = tabs;
    auto* corner = new QWidget(tabs);
    auto* label = new QLabel(QStringLiteral("Show changes"), corner);
    basis_ = new QComboBox(corner);
    basis_->setObjectName(QStringLiteral("changesBasis"));
    basis_->addItems({QStringLiteral("since opened"), QStringLiteral("against the compared file")});
    basis_->setToolTip(QStringLiteral("What the Changes list compares the working image against"));
    basis_->setEnabled(document_.Compared() != nullptr);
    label->setBuddy(basis_);
    auto* layout = new QHBoxLayout(corner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(basis_);
    tabs->setCornerWidget(corner, Qt::TopRightCorner);
    // Connected after the items are added, since filling an empty combo box changes its current
    // index and would call Show too early.
    connect(basis_, &QComboBox::currentIndexChanged, this, &ChangesPanel::Show);
}

void ChangesPanel::FollowComparison() {
    const bool comparing = document_.Compared() != nullptr;
    if (basis_) {
        // Moving the chooser back would call Show through its signal; blocking that leaves the
        // single call at the end.
        const QSignalBlocker quiet(basis_);
        // Without a compared file the second choice means nothing, so the chooser returns to the
        // first before it is grayed.
        if (!comparing) {
            basis_->setCurrentIndex(kSinceOpened);
        }
        basis_->setEnabled(comparing);
    }
    Show();
}

bool ChangesPanel::AgainstCompared() const {
    // The chooser's setting counts only while a file is compared, so Show can dereference
    // Compared() when this is true.
    return document_.Compared() && basis_ && basis_->currentIndex() == kAgainstCompared;
}

void ChangesPanel::Show() {
    // This pointer clears itself when the list is destroyed, while the other controls are plain
    // pointers. The check therefore guards them all once the window's run has ended.
    if (!changes_) {
        return;
    }
    const bool open = document_.IsOpen();
    hint_->setVisible(!open);
    hint_->SetText(open ? QString() : kHintText);
    for (QWidget* control : std::initializer_list<QWidget*>{fileName_, folder_, sizeAndCrc_,
                                                            unsaved_, changesTitle_}) {
        control->setVisible(open);
    }
    ShowList(open);
    if (open) {
        ShowFile();
        ShowChanges(AgainstCompared() ? *document_.Compared() : document_.OpenedImage(),
                    document_.WorkingImage());
    } else {
        // The old rows are counted before shown_ is emptied; the splice then removes them all and
        // adds none.
        const RowSplice all{0, shown_.RowCount(), 0};
        shown_ = {};
        ShowRows({&all, 1});
    }
}

void ChangesPanel::ShowList(bool open) {
    // Before the list is placed in tabs, it is shown and hidden by itself.
    if (!tabs_) {
        changes_->setVisible(open);
        return;
    }
    // The list is one tab's page: shown again only as the current page, so that it never covers
    // another tab's.
    if (!open) {
        // Makes Changes the current page before everything is hidden, so that the next file opened
        // starts on that tab.
        tabs_->setCurrentWidget(changes_);
        changes_->hide();
    } else if (tabs_->isHidden()) {
        // Needed just on the way from closed to open. While the tabs are visible, they decide
        // which page shows.
        changes_->show();
    }
    tabs_->setVisible(open);
}

void ChangesPanel::ShowFile() {
    const QFileInfo info(document_.Path());
    fileName_->SetText(QStringLiteral("File: ") + info.fileName());
    folder_->SetText(QStringLiteral("Folder: ") + QDir::toNativeSeparators(info.absolutePath()));
    sizeAndCrc_->SetText(QStringLiteral("Size: %1 bytes (0x%2)    CRC32 without header: %3")
                             .arg(kRomSize)
                             .arg(FormatHex(kRomSize))
                             .arg(CrcText(document_.SavedCrc32WithoutHeader())));
    // The working image's CRC32 is worked out only when there are unsaved changes to report.
    unsaved_->SetText(document_.HasUnsavedChanges()
                          ? QStringLiteral("Unsaved changes (working image CRC32 without header: "
                                           "%1)")
                                .arg(CrcText(workingCrc_.Of(document_.WorkingImage())))
                          : QStringLiteral("No unsaved changes"));
}

void ChangesPanel::ShowChanges(const RomImage& base, const RomImage& working) {
    const bool againstCompared = AgainstCompared();
    QStringList headings = Headings(againstCompared ? document_.ComparedName() : QString());
    // The columns are set again only when a heading differs, such as on a change of basis or of
    // the compared file's name.
    if (headings != headings_) {
        changes_->SetColumns(headings);
        headings_ = std::move(headings);
    }
    // Refresh brings shown_ up to date and tells which rows differ, so the counts below must be
    // read after it.
    ShowRows(shown_.Refresh(base, working));
    const QString counts = QStringLiteral("%1 in fields, %2 other bytes")
                               .arg(shown_.fields.size())
                               .arg(shown_.OtherByteCount());
    // Both texts go into one arg call, so a file name that itself contains %2 is left as it is.
    changesTitle_->SetText(
        againstCompared
            ? QStringLiteral("Changes against %1: %2").arg(document_.ComparedName(), counts)
            : QStringLiteral("Changes since the file was opened: ") + counts);
}

void ChangesPanel::ShowRows(std::span<const RowSplice> splices) {
    // Holds back repainting until the last splice is in, so that half-replaced rows are not drawn.
    changes_->setUpdatesEnabled(false);
    for (const RowSplice& splice : splices) {
        std::vector<QStringList> added;
        added.reserve(splice.added);
        // The added rows are read from the new shown_, at the same position where the list's old
        // ones go. With first 4, removed 2 and added 3, the list's rows 4 and 5 give way to new
        // rows 4, 5 and 6.
        for (std::size_t row = splice.first; row < splice.first + splice.added; ++row) {
            added.push_back(RowCells(shown_, row));
        }
        changes_->ReplaceRows(static_cast<int>(splice.first), static_cast<int>(splice.removed),
                              added);
    }
    changes_->setUpdatesEnabled(true);
}

void ChangesPanel::OnRowActivated(int row) {
    const auto place = static_cast<std::size_t>(row);
    // Rows past the fields are the other bytes, which have no entry to open; activating one does
    // nothing.
    if (row >= 0 && place < shown_.fields.size()) {
        emit OpenEntry(shown_.fields[place].tableKey, shown_.fields[place].item);
    }
}
