#include "app/ChangesPanel.h"

#include "changes/ChangesList.h"
#include "changes/RomInfo.h"
#include "document/RomDocument.h"
#include "editors/HexText.h"
#include "toolkit/Dialog.h"
#include "toolkit/ReportList.h"
#include "toolkit/StaticText.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

const QString kHintText = QStringLiteral(
    "No ROM file is open.\n"
    "Open one with File, Open ROM (Ctrl+O), name it on the command line (orvanta game.nes), or "
    "drop it on this window.");

// The choices of what the list compares the working image against, in the chooser's order.
enum Basis : int { kSinceOpened, kAgainstCompared };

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

}  // namespace

void ChangesPanel::Bind(const Dialog& window) {
    hint_ = window.Control<StaticText>(kHint);
    fileName_ = window.Control<StaticText>(kFileName);
    folder_ = window.Control<StaticText>(kFolder);
    sizeAndCrc_ = window.Control<StaticText>(kSizeAndCrc);
    unsaved_ = window.Control<StaticText>(kUnsaved);
    changesTitle_ = window.Control<StaticText>(kChangesTitle);
    changes_ = window.Control<ReportList>(kChanges);
    tabs_ = nullptr;
    basis_ = nullptr;
    headings_ = Headings(QString());
    changes_->SetColumns(headings_);
    shown_.clear();
    connect(changes_, &ReportList::RowActivated, this, &ChangesPanel::OnRowActivated);
}

void ChangesPanel::PlaceListIn(QTabWidget* tabs) {
    tabs_ = tabs;
    basis_ = new QComboBox(tabs);
    basis_->setObjectName(QStringLiteral("changesBasis"));
    basis_->addItems({QStringLiteral("since opened"), QStringLiteral("against the compared file")});
    basis_->setToolTip(QStringLiteral("What the Changes list compares the working image against"));
    basis_->setEnabled(compared_ != nullptr);
    tabs->setCornerWidget(basis_, Qt::TopRightCorner);
    connect(basis_, &QComboBox::currentIndexChanged, this, &ChangesPanel::BasisChanged);
}

void ChangesPanel::Compare(const RomImage* image, const QString& name) {
    compared_ = image;
    comparedName_ = name;
    if (basis_) {
        const QSignalBlocker quiet(basis_);
        if (!image) {
            basis_->setCurrentIndex(kSinceOpened);
        }
        basis_->setEnabled(image != nullptr);
    }
}

bool ChangesPanel::AgainstCompared() const {
    return compared_ && basis_ && basis_->currentIndex() == kAgainstCompared;
}

void ChangesPanel::Show(const RomDocument& document) {
    if (!changes_) {
        return;
    }
    const bool open = document.IsOpen();
    hint_->setVisible(!open);
    hint_->SetText(open ? QString() : kHintText);
    for (QWidget* control : std::initializer_list<QWidget*>{fileName_, folder_, sizeAndCrc_,
                                                            unsaved_, changesTitle_}) {
        control->setVisible(open);
    }
    ShowList(open);
    if (open) {
        ShowFile(document);
        ShowChanges(AgainstCompared() ? *compared_ : document.OpenedImage(),
                    document.WorkingImage());
    } else {
        ShowRows({});
        targets_.clear();
    }
}

void ChangesPanel::ShowList(bool open) {
    if (!tabs_) {
        changes_->setVisible(open);
        return;
    }
    // The list is one tab's page: shown again only as the current page, so that it never covers
    // another tab's.
    if (!open) {
        tabs_->setCurrentWidget(changes_);
        changes_->hide();
    } else if (tabs_->isHidden()) {
        changes_->show();
    }
    tabs_->setVisible(open);
}

void ChangesPanel::ShowFile(const RomDocument& document) {
    const QFileInfo info(document.Path());
    fileName_->SetText(QStringLiteral("File: ") + info.fileName());
    folder_->SetText(QStringLiteral("Folder: ") + QDir::toNativeSeparators(info.absolutePath()));
    sizeAndCrc_->SetText(QStringLiteral("Size: %1 bytes (0x%2)    CRC32 without header: %3")
                             .arg(kRomSize)
                             .arg(FormatHex(kRomSize))
                             .arg(CrcText(document.SavedCrc32WithoutHeader())));
    unsaved_->SetText(document.HasUnsavedChanges()
                          ? QStringLiteral("Unsaved changes (working image CRC32 without header: "
                                           "%1)")
                                .arg(CrcText(Crc32WithoutHeader(document.WorkingImage())))
                          : QStringLiteral("No unsaved changes"));
}

void ChangesPanel::ShowChanges(const RomImage& base, const RomImage& working) {
    const bool againstCompared = AgainstCompared();
    QStringList headings = Headings(againstCompared ? comparedName_ : QString());
    if (headings != headings_) {
        changes_->SetColumns(headings);
        headings_ = std::move(headings);
    }
    const ChangesList list = ListChanges(base, working);
    std::vector<QStringList> rows;
    rows.reserve(list.fields.size() + list.otherBytes.size());
    targets_.clear();
    for (const FieldChangeRow& row : list.fields) {
        rows.push_back({row.table, row.entry, row.field, row.before, row.after});
        targets_.push_back(std::pair(row.tableKey, row.item));
    }
    for (const ByteChangeRow& row : list.otherBytes) {
        rows.push_back(
            {QStringLiteral("Other bytes"), row.offsets,
             row.count == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(row.count),
             QString(), QString()});
        targets_.push_back(std::nullopt);
    }
    ShowRows(rows);
    const QString counts = QStringLiteral("%1 in fields, %2 other bytes")
                               .arg(list.fields.size())
                               .arg(list.OtherByteCount());
    changesTitle_->SetText(againstCompared
                               ? QStringLiteral("Changes against %1: %2").arg(comparedName_, counts)
                               : QStringLiteral("Changes since the file was opened: ") + counts);
}

void ChangesPanel::ShowRows(const std::vector<QStringList>& rows) {
    changes_->setUpdatesEnabled(false);
    const std::size_t kept = std::min(rows.size(), shown_.size());
    for (std::size_t i = 0; i < kept; ++i) {
        if (rows[i] != shown_[i]) {
            changes_->SetRowCells(static_cast<int>(i), rows[i]);
        }
    }
    for (std::size_t i = kept; i < rows.size(); ++i) {
        changes_->AddRow(rows[i], static_cast<std::uint32_t>(i));
    }
    changes_->KeepRows(static_cast<int>(rows.size()));
    shown_ = rows;
    changes_->setUpdatesEnabled(true);
}

void ChangesPanel::OnRowActivated(std::uint32_t row) {
    if (row < targets_.size() && targets_[row]) {
        emit OpenEntry(targets_[row]->first, targets_[row]->second);
    }
}
