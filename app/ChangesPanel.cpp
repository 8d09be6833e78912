#include "app/ChangesPanel.h"

#include "changes/ChangesList.h"
#include "changes/RomInfo.h"
#include "common/HexText.h"
#include "document/RomDocument.h"
#include "toolkit/Dialog.h"
#include "toolkit/ReportList.h"
#include "toolkit/StaticText.h"

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

namespace {

const QString kHintText = QStringLiteral(
    "No ROM file is open.\n"
    "Open one with File, Open ROM (Ctrl+O), name it on the command line (orvanta game.nes), or "
    "drop it on this window.");

QString Crc32WithoutHeader(const RomImage& image) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(image.data()) + 0x10,
                               static_cast<qsizetype>(image.size()) - 0x10);
    return QStringLiteral("%1").arg(Crc32(bytes), 8, 16, QLatin1Char('0'));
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
    changes_->SetColumns({QStringLiteral("Table"), QStringLiteral("Entry"), QStringLiteral("Field"),
                          QStringLiteral("Old"), QStringLiteral("New")});
    connect(changes_, &ReportList::RowActivated, this, &ChangesPanel::OnRowActivated);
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
        ShowChanges(document.OpenedImage(), document.WorkingImage());
    } else {
        changes_->RemoveAllRows();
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
                             .arg(Crc32WithoutHeader(document.SavedImage())));
    unsaved_->SetText(document.HasUnsavedChanges()
                          ? QStringLiteral("Unsaved changes (working image CRC32 without header: "
                                           "%1)")
                                .arg(Crc32WithoutHeader(document.WorkingImage()))
                          : QStringLiteral("No unsaved changes"));
}

void ChangesPanel::ShowChanges(const RomImage& opened, const RomImage& working) {
    const ChangesList list = ListChanges(opened, working);
    changes_->setUpdatesEnabled(false);
    changes_->RemoveAllRows();
    targets_.clear();
    for (const FieldChangeRow& row : list.fields) {
        changes_->AddRow({row.table, row.entry, row.field, row.before, row.after},
                         static_cast<std::uint32_t>(targets_.size()));
        targets_.push_back(std::pair(row.tableKey, row.item));
    }
    for (const ByteChangeRow& row : list.otherBytes) {
        changes_->AddRow(
            {QStringLiteral("Other bytes"), row.offsets,
             row.count == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(row.count),
             QString(), QString()},
            static_cast<std::uint32_t>(targets_.size()));
        targets_.push_back(std::nullopt);
    }
    changes_->setUpdatesEnabled(true);
    changesTitle_->SetText(QStringLiteral("Changes since the file was opened: %1 in fields, %2 "
                                          "other bytes")
                               .arg(list.fields.size())
                               .arg(list.OtherByteCount()));
}

void ChangesPanel::OnRowActivated(std::uint32_t row) {
    if (row < targets_.size() && targets_[row]) {
        emit OpenEntry(targets_[row]->first, targets_[row]->second);
    }
}
