#include "cli/CliFiles.h"

#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "rom/RomFiles.h"
#include "rom/WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

QString Shown(const QString& path) {
    return IsStdio(path) ? QStringLiteral("standard input") : path;
}

// Why a file or standard input could not be read whole; every reading command words it so.
QString ReadFailure(const QString& path, FileResult result) {
    switch (result) {
        case kFileWrongLength:
            return QStringLiteral("%1 is larger than %2 bytes").arg(Shown(path)).arg(kMaxInputSize);
        case kFileIoError:
            return QStringLiteral("cannot read %1: reading failed").arg(Shown(path));
        case kFileChangedWhileRead:
            return QStringLiteral(
                       "cannot read %1: it kept changing while it was read (another program is "
                       "writing it); try again once that program is done")
                .arg(path);
        default:
            return QStringLiteral("cannot open %1: it is not a regular file, or it cannot be read")
                .arg(path);
    }
}

// Why a file could not be written; every writing command words it so. A failed save changed
// nothing, unless it names the backup that now holds the old file.
QString WriteFailure(const QString& path, const SavedFile& saved) {
    if (saved.result == kFileBackupInTheWay && saved.leftBackup) {
        return QStringLiteral(
                   "cannot write %1: an earlier save of this file was interrupted, and the file "
                   "as it was before that save is in %2; move or remove that file, then try again")
            .arg(path, *saved.leftBackup);
    }
    if (saved.result == kFileIoError && saved.leftBackup) {
        return QStringLiteral(
                   "cannot write %1: writing failed (is the disk full?), and the file could not "
                   "be put back as it was; the file as it was before this command is in %2")
            .arg(path, *saved.leftBackup);
    }
    switch (saved.result) {
        case kFileChangedOnDisk:
            return QStringLiteral(
                       "%1 was changed by another program while this command ran; it was not "
                       "written")
                .arg(path);
        case kFileIoError:
            return QStringLiteral(
                       "cannot write %1: writing failed (is the disk full?); the file "
                       "was not changed")
                .arg(path);
        default:
            return QStringLiteral(
                       "cannot write %1: it is not a regular file, or its folder is "
                       "missing or not writable")
                .arg(path);
    }
}

// A name whose bytes are not UTF-8 keeps them as lone surrogates (see ArgumentText); the store
// opens only names that are text, as the window does.
bool IsTextName(const QString& path) {
    return path.isValidUtf16();
}

// Refuses what no read can take: a name that is not UTF-8, a missing file or a folder.
void RequireFile(const QString& path) {
    if (!IsTextName(path)) {
        throw CliError(
            QStringLiteral(
                "cannot open %1: its name is not valid UTF-8; rename the file to open it")
                .arg(path));
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        throw CliError(QStringLiteral("%1: no such file").arg(path));
    }
    if (info.isDir()) {
        throw CliError(QStringLiteral("%1 is a folder, not a file").arg(path));
    }
}

WholeFile ReadStandardInput(qint64 limit) {
    // Read through the descriptor, not the C stream: on Windows Qt reports a read after the end
    // of a stream as an error, where the descriptor simply gives nothing more.
    QFile in;
    if (!in.open(fileno(stdin), QIODevice::ReadOnly)) {
        throw CliError(QStringLiteral("cannot read standard input"));
    }
    return ReadWholeDevice(in, limit);
}

// Writes `size` bytes of `data` over `path` through the store's safe replacement, refused when
// the file is `input` and changed since it was read. A backup the write left is named: one it
// could not remove, so that it is not taken for the trace of an interrupted save, and one that
// holds the old file when a failed write could not put it back.
void Replace(const QString& path, const char* data, std::size_t size,
             const std::optional<KnownFile>& input) {
    if (!IsTextName(path)) {
        throw CliError(
            QStringLiteral("cannot write %1: its name is not valid UTF-8; give a name that is")
                .arg(path));
    }
    if (QFileInfo(path).isDir()) {
        throw CliError(QStringLiteral("cannot write %1: it is a folder").arg(path));
    }
    const SavedFile saved = ReplaceFile(path, data, size, input);
    if (saved.result != kFileOk) {
        throw CliError(WriteFailure(path, saved));
    }
    if (saved.leftBackup) {
        PrintError(QStringLiteral("warning: %1 was written, but its backup %2 could not be "
                                  "removed; remove it by hand")
                       .arg(path, *saved.leftBackup));
    }
}

}  // namespace

bool IsStdio(const QString& path) {
    return path == QLatin1String("-");
}

Input ReadInput(const QString& path) {
    if (!IsStdio(path)) {
        RequireFile(path);
    }
    WholeFile whole =
        IsStdio(path) ? ReadStandardInput(kMaxInputSize) : ReadWholeFile(path, kMaxInputSize);
    if (whole.result != kFileOk) {
        throw CliError(ReadFailure(path, whole.result));
    }
    return {std::move(whole.bytes), std::move(whole.file)};
}

void WriteOutput(const QString& path, const QByteArray& bytes,
                 const std::optional<KnownFile>& input) {
    if (IsStdio(path)) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
            !out.flush()) {
            throw CliError(QStringLiteral("cannot write to standard output"));
        }
        return;
    }
    Replace(path, bytes.constData(), static_cast<std::size_t>(bytes.size()), input);
}

InputRom LoadRom(const QString& path) {
    InputRom rom;
    RomFileRead read;
    if (IsStdio(path)) {
        const WholeFile whole = ReadStandardInput(kMaxInputSize);
        if (whole.result != kFileOk) {
            throw CliError(ReadFailure(path, whole.result));
        }
        read.size = whole.bytes.size();
        read.result = read.size == static_cast<qint64>(kRomSize) ? kFileOk : kFileWrongLength;
        if (read.result == kFileOk) {
            std::copy(whole.bytes.begin(), whole.bytes.end(), rom.image.begin());
        }
    } else {
        RequireFile(path);
        read = ReadRomFile(path, rom.image);
    }
    if (read.result == kFileWrongLength) {
        throw CliError(QStringLiteral("%1 is %2 bytes long, not a ROM image of %3 (0x%4) bytes")
                           .arg(Shown(path))
                           .arg(read.size)
                           .arg(kRomSize)
                           .arg(kRomSize, 0, 16));
    }
    if (read.result != kFileOk) {
        throw CliError(ReadFailure(path, read.result));
    }
    rom.file = std::move(read.file);
    return rom;
}

void SaveRom(const QString& path, const RomImage& image, const std::optional<KnownFile>& input) {
    WriteOutput(path,
                QByteArray::fromRawData(reinterpret_cast<const char*>(image.data()),
                                        static_cast<qsizetype>(image.size())),
                input);
}
