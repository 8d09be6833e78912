#pragma once

#include "changes/RomPatch.h"
#include "rom/KnownFile.h"
#include "rom/RomStore.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The open ROM: the file it came from or was last saved to, that file as the disk held it then,
// the history of the working image, and another file it is compared with. The bytes themselves live
// in the store (g_rom, g_romPristine); the editors write the working image and the document makes
// each change a step.
class RomDocument : public QObject {
    Q_OBJECT
public:
    explicit RomDocument(QObject* parent = nullptr);
    ~RomDocument() override;

    // Loads `path` into the store. The history starts afresh, also after a failure, which leaves
    // no file open.
    FileResult Open(const QString& path);
    // Writes the working image to `path`, which the document then belongs to (identity and all).
    // An empty `path` writes to the loaded file (g_romPath) and moves nothing. A target that is
    // the document's file, changed on the disk by another program since, is left untouched with
    // kFileChangedOnDisk unless `changed` says to replace it. A failed save that changed the
    // document's file is not taken for another program's change at the next save.
    FileResult SaveAs(const QString& path, ChangedFile changed = ChangedFile::kRefuse);
    // File, Save: writes the working image back to the document's file.
    FileResult Save(ChangedFile changed = ChangedFile::kRefuse) { return SaveAs(path_, changed); }

    // The copy of the old file that the last save, written in place, left beside it, as
    // SavedFile::leftBackup tells it for that save's result; nothing when it left none.
    [[nodiscard]] const std::optional<QString>& LeftBackup() const { return leftBackup_; }

    // Makes every byte changed since the last step (or the open) one step named `name`, already
    // done. No step when no byte changed; true when one was added.
    bool RecordStep(const QString& name);

    // Runs `change` on the working image and makes what it changed one step named `name`.
    bool Change(const QString& name, const std::function<void(RomImage&)>& change);

    struct PatchOutcome {
        bool applied = false;
        QString message;  // the log line: what was applied, or why nothing was
    };
    // Applies the IPS or BPS patch at `path` to the working image as one step, named after the
    // file. A patch that cannot be read, is damaged, is made for another file or would not give a
    // ROM image changes nothing.
    PatchOutcome ApplyPatch(const QString& path);
    // Writes a patch from the file as opened to the working image at `path`; gives the log line.
    [[nodiscard]] QString CreatePatch(const QString& path, PatchFormat format) const;

    [[nodiscard]] bool IsOpen() const { return g_romLoaded; }
    // The file as last opened or saved, absolute; empty when none.
    [[nodiscard]] const QString& Path() const { return path_; }
    // Its name without the folder.
    [[nodiscard]] QString FileName() const;
    // Its content as last opened or saved.
    [[nodiscard]] const RomImage& SavedImage() const { return *saved_; }
    // Its CRC32 after the header, summed when first asked after the open or save and kept: it
    // changes with nothing else.
    [[nodiscard]] std::uint32_t SavedCrc32WithoutHeader() const;
    [[nodiscard]] const RomImage& OpenedImage() const { return g_romPristine; }
    [[nodiscard]] const RomImage& WorkingImage() const { return g_rom; }
    // The history left the point of the last open or save, or the image was changed without a
    // step being recorded yet.
    [[nodiscard]] bool HasUnsavedChanges() const {
        return !path_.isEmpty() && (!history_.isClean() || g_rom != *saved_);
    }

    // Reads the ROM image at `path` as the file the views mark differences from, in place of any
    // other. A file that cannot be read as one leaves the comparison as it was.
    FileResult Compare(const QString& path);
    void StopComparing();
    // The compared file's content, read once and never written; none while nothing is compared.
    [[nodiscard]] const RomImage* Compared() const { return compared_.get(); }
    // Its name without the folder; empty while nothing is compared.
    [[nodiscard]] const QString& ComparedName() const { return comparedName_; }

    [[nodiscard]] QUndoStack& History() { return history_; }
    [[nodiscard]] const QUndoStack& History() const { return history_; }

signals:
    // The working image changed: a step, an undo or redo, a patch, another file opened.
    void ImageChanged();
    // The file changed: opened, saved, moved by a save as, or closed by a failed open.
    void FileChanged();
    // Another file is compared, or none any more.
    void ComparisonChanged();

private:
    void StartHistory();
    // The working image is now the file's content.
    void KeepSaved();

    QString path_;
    std::optional<KnownFile> known_;
    std::optional<QString> leftBackup_;
    bool opening_ = false;  // the history is cleared for a new file: one ImageChanged for both
    std::unique_ptr<RomImage> saved_;
    mutable std::optional<std::uint32_t> savedCrc_;
    // The working image as the last step left it; what a new step is told against.
    std::unique_ptr<RomImage> recorded_;
    std::unique_ptr<RomImage> compared_;
    QString comparedName_;
    QUndoStack history_;
};
