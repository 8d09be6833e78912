/*
 * Wraps the store's saving in what the user must be asked or told. SaveRomAsking first tries a
 * plain save and repeats it with leave to replace the file only after the user agrees. The two
 * line functions ask the store for a backup path and word it as a warning, or give nothing when
 * there is none.
 */
#include "app/SaveSafety.h"

#include "rom/RomFiles.h"
#include "toolkit/Question.h"

#include <QDir>
#include <QFileInfo>

std::optional<RomFileResult> SaveRomAsking(QWidget* parent, const QString& path) {
    const RomFileResult result = SaveRomFile(path);
    if (result != kRomChangedOnDisk) {
        return result;
    }
    // An empty path means the opened file, so its name is taken from g_romPath.
    const QString name = QFileInfo(path.isEmpty() ? g_romPath : path).fileName();
    if (!AskQuestion(parent,
                     QStringLiteral("%1 was changed by another program since it was opened. "
                                    "Replace it?")
                         .arg(name),
                     QStringLiteral("Save ROM"), QStringLiteral("Replace"),
                     QStringLiteral("Cancel"))) {
        // An empty optional lets the caller tell a cancelled save from a failed one.
        return std::nullopt;
    }
    return SaveRomFile(path, ChangedFile::kReplace);
}

std::optional<QString> InterruptedSaveLine(const QString& path) {
    const std::optional<QString> backup = InterruptedSaveBackup(path);
    if (!backup) {
        return std::nullopt;
    }
    return QStringLiteral(
               "Warning: an earlier save of this file was interrupted; the file as it was before "
               "that save is in %1")
        .arg(QDir::toNativeSeparators(*backup));
}

std::optional<QString> LeftBackupLine(const QString& path) {
    const std::optional<QString> backup = LeftBackupAfterSave(path);
    if (!backup) {
        return std::nullopt;
    }
    return QStringLiteral(
               "Warning: the file was saved, but its backup %1 could not be removed; remove it by "
               "hand")
        .arg(QDir::toNativeSeparators(*backup));
}
