/*
 * Ties the working image g_rom to a file, an undo history and two copies: saved_, the content last
 * opened or saved, and recorded_, the image as the history last left it. An edit writes g_rom
 * first; RecordStep then takes the difference from recorded_, brings recorded_ up to date and
 * pushes the difference as a command. Undo and redo write both images, so the next difference
 * holds only new edits.
 */
#include "document/RomDocument.h"

#include "changes/RomInfo.h"
#include "changes/SizeLimit.h"
#include "document/ImageCommand.h"
#include "rom/RomFiles.h"
#include "rom/WholeFile.h"

#include <QByteArray>
#include <QFileInfo>

namespace {

QString Refused(const QString& path, const QString& reason) {
    return QStringLiteral("Patch not applied: %1: %2").arg(path, reason);
}

}  // namespace

RomDocument::RomDocument(QObject* parent)
    : QObject(parent),
      saved_(std::make_unique<RomImage>(g_rom)),
      recorded_(std::make_unique<RomImage>(g_rom)) {
    // Pushing, undoing and redoing all move the index, so this one connection reports them all.
    // Open emits the signal itself once the history is cleared.
    connect(&history_, &QUndoStack::indexChanged, this, [this] {
        if (!opening_) {
            emit ImageChanged();
        }
    });
}

RomDocument::~RomDocument() {
    // The stack clears itself as it goes: no view hears of that, some are already gone.
    history_.disconnect(this);
}

FileResult RomDocument::Open(const QString& path) {
    RomFileRead loaded = LoadRomFileAsSeen(path);
    if (loaded.result == kFileOk) {
        // Absolute, because SaveAs compares it as text with the absolute path it wrote.
        path_ = QFileInfo(path).absoluteFilePath();
        known_ = std::move(loaded.file);
        KeepSaved();
    } else {
        // With an empty path HasUnsavedChanges is false, whatever saved_ still holds.
        path_.clear();
        known_.reset();
    }
    // Needed after a failure too: recorded_ must equal g_rom before the next step is told against
    // it.
    StartHistory();
    emit ImageChanged();
    emit FileChanged();
    return loaded.result;
}

void RomDocument::KeepSaved() {
    *saved_ = g_rom;
    // The sum belongs to the old content; the next request computes it afresh.
    savedCrc_.reset();
}

std::uint32_t RomDocument::SavedCrc32WithoutHeader() const {
    if (!savedCrc_) {
        savedCrc_ = Crc32WithoutHeader(*saved_);
    }
    return *savedCrc_;
}

FileResult RomDocument::SaveAs(const QString& path, ChangedFile changed) {
    SavedFile saved = SaveRomFileOver(path, known_, changed);
    // Taken before the result is looked at, so a failed save also tells of its backup and an
    // earlier save's backup is forgotten.
    leftBackup_ = saved.leftBackup;
    const QString written = QFileInfo(path.isEmpty() ? g_romPath : path).absoluteFilePath();
    if (saved.result != kFileOk) {
        // What a failed save left in the document's file is this program's doing: the next save
        // is not to take it for another program's change.
        if (saved.file && written == path_) {
            known_ = std::move(saved.file);
        }
        return saved.result;
    }
    // A save to the loaded file by an empty name is a save of the document only while the
    // document still belongs to that file.
    if (!path.isEmpty() || path_.isEmpty() || written == path_) {
        if (!path.isEmpty()) {
            path_ = written;
        }
        known_ = std::move(saved.file);
        KeepSaved();
        // Marks the present point of the history as saved; undoing past it counts as an unsaved
        // change again.
        history_.setClean();
        emit FileChanged();
    }
    return kFileOk;
}

bool RomDocument::RecordStep(const QString& name) {
    // Whole images are compared, so bytes written earlier without a step become part of this one.
    ImageStep change(*recorded_, g_rom);
    if (change.Empty()) {
        return false;
    }
    // The command skips its first redo, so recorded_ has to be brought up to date here, before
    // change is moved away. Otherwise the next step would contain these bytes again.
    change.Redo(*recorded_);
    // The stack owns the command and drops any undone steps that lay ahead.
    history_.push(new ImageCommand(name, std::move(change), g_rom, *recorded_));
    return true;
}

bool RomDocument::Change(const QString& name, const std::function<void(RomImage&)>& change) {
    change(g_rom);
    return RecordStep(name);
}

RomDocument::PatchOutcome RomDocument::ApplyPatch(const QString& path) {
    const WholeFile read = ReadWholeFile(path, kMaxInputSize);
    switch (read.result) {
        case kFileOk:
            break;
        case kFileWrongLength:
            return {false, Refused(path, QStringLiteral("the file is too large for a patch"))};
        case kFileIoError:
            return {false, Refused(path, QStringLiteral("the file cannot be read"))};
        case kFileChangedWhileRead:
            return {false,
                    Refused(path, QStringLiteral("the file kept changing while it was read"))};
        default:
            return {false, Refused(path, QStringLiteral("the file cannot be opened"))};
    }
    const QByteArray& patch = read.bytes;
    // The result is a separate image, copied over g_rom only once the patch is accepted.
    const PatchedImage patched = ApplyPatchToImage(g_rom, patch);
    if (!patched.image) {
        return {false, Refused(path, patched.refusal)};
    }
    g_rom = *patched.image;
    // A patch that changes no byte adds no step, yet is still reported as applied.
    RecordStep(QStringLiteral("Patch ") + QFileInfo(path).fileName());
    return {
        true,
        QStringLiteral("Patch applied: %1 (%2)").arg(path, PatchFormatName(*PatchFormatOf(patch)))};
}

QString RomDocument::CreatePatch(const QString& path, PatchFormat format) const {
    // The leading :: picks the free function, not this method. The patch starts from the image as
    // opened, so changes already saved are part of it.
    const QByteArray patch = ::CreatePatch(format, g_romPristine, g_rom);
    switch (ReplaceFile(path, patch.constData(), static_cast<std::size_t>(patch.size())).result) {
        case kFileOk:
            return QStringLiteral("Patch written: %1 (%2, %3 bytes)")
                .arg(path, PatchFormatName(format))
                .arg(patch.size());
        case kFileIoError:
            return QStringLiteral("Error Writing Patch: ") + path;
        default:
            return QStringLiteral("Error Opening Patch File: ") + path;
    }
}

FileResult RomDocument::Compare(const QString& path) {
    // Read into a new image, so that a failed read cannot spoil the one being compared.
    auto image = std::make_unique<RomImage>();
    const FileResult result = ReadRomFile(path, *image).result;
    if (result == kFileOk) {
        compared_ = std::move(image);
        comparedName_ = QFileInfo(path).fileName();
        emit ComparisonChanged();
    }
    return result;
}

void RomDocument::StopComparing() {
    if (!compared_) {
        return;
    }
    compared_.reset();
    comparedName_.clear();
    emit ComparisonChanged();
}

QString RomDocument::FileName() const {
    return QFileInfo(path_).fileName();
}

void RomDocument::StartHistory() {
    *recorded_ = g_rom;
    // Clearing can move the index; the flag keeps the connected handler quiet meanwhile.
    opening_ = true;
    history_.clear();
    opening_ = false;
}
