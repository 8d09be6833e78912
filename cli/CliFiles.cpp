#include "cli/CliFiles.h"

#include "cli/CliError.h"
#include "rom/RomFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

QString Shown(const QString& path) {
    return IsStdio(path) ? QStringLiteral("standard input") : path;
}

QByteArray ReadAll(QFile& file, const QString& path) {
    QByteArray bytes;
    if (!file.isSequential()) {
        bytes.reserve(std::min(file.size(), kMaxInputSize) + 1);
    }
    char buffer[65536];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0) {
            throw CliError(
                QStringLiteral("cannot read %1: %2").arg(Shown(path), file.errorString()));
        }
        if (n == 0) {
            return bytes;
        }
        if (bytes.size() + n > kMaxInputSize) {
            throw CliError(
                QStringLiteral("%1 is larger than %2 bytes").arg(Shown(path)).arg(kMaxInputSize));
        }
        bytes.append(buffer, n);
    }
}

QString ChangedMeanwhile(const QString& path) {
    return QStringLiteral(
               "%1 was changed by another program while this command ran; it was not "
               "written")
        .arg(path);
}

// A save over the command's own input, refused when that input changed since it was read.
RomFileResult ReplaceUnlessChanged(const QString& path, const char* data, std::size_t size,
                                   const std::optional<KnownFile>& input) {
    std::optional<KnownFile> known = input;
    return ReplaceFile(path, data, size, known ? &*known : nullptr);
}

// Turns the result of a safe save into a message; a failed save changed nothing.
void Saved(const QString& path, RomFileResult result) {
    switch (result) {
        case kRomOk:
            return;
        case kRomChangedOnDisk:
            throw CliError(ChangedMeanwhile(path));
        case kRomCannotOpen:
            throw CliError(QStringLiteral("cannot write %1: it is not a regular file, or its "
                                          "folder is missing or not writable")
                               .arg(path));
        default:
            throw CliError(QStringLiteral("cannot write %1: writing failed (is the disk full?); "
                                          "the file was not changed")
                               .arg(path));
    }
}

}  // namespace

bool IsStdio(const QString& path) {
    return path == QLatin1String("-");
}

QByteArray ReadInput(const QString& path, std::optional<KnownFile>* known) {
    QFile file;
    if (IsStdio(path)) {
        // Read through the descriptor, not the C stream: on Windows Qt reports a read after
        // the end of a stream as an error, where the descriptor simply gives nothing more.
        if (!file.open(fileno(stdin), QIODevice::ReadOnly)) {
            throw CliError(QStringLiteral("cannot read standard input"));
        }
        return ReadAll(file, path);
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        throw CliError(QStringLiteral("%1: no such file").arg(path));
    }
    if (info.isDir()) {
        throw CliError(QStringLiteral("%1 is a folder, not a file").arg(path));
    }
    if (OpenRomForReading(path, file) != kRomOk) {
        throw CliError(QStringLiteral("cannot open %1: it is not a regular file, or it cannot be "
                                      "read")
                           .arg(path));
    }
    if (known != nullptr) {
        *known = IdentifyOpenFile(path, file);
    }
    return ReadAll(file, path);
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
    if (QFileInfo(path).isDir()) {
        throw CliError(QStringLiteral("cannot write %1: it is a folder").arg(path));
    }
    Saved(path, ReplaceUnlessChanged(path, bytes.constData(),
                                     static_cast<std::size_t>(bytes.size()), input));
}

RomImage LoadRom(const QString& path, std::optional<KnownFile>* file) {
    const QByteArray bytes = ReadInput(path, file);
    if (bytes.size() != static_cast<qsizetype>(kRomSize)) {
        throw CliError(QStringLiteral("%1 is %2 bytes long, not a ROM image of %3 (0x%4) bytes")
                           .arg(Shown(path))
                           .arg(bytes.size())
                           .arg(kRomSize)
                           .arg(kRomSize, 0, 16));
    }
    RomImage image;
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return image;
}

void SaveRom(const QString& path, const RomImage& image, const std::optional<KnownFile>& input) {
    if (IsStdio(path)) {
        WriteOutput(path, QByteArray(reinterpret_cast<const char*>(image.data()), kRomSize));
        return;
    }
    if (QFileInfo(path).isDir()) {
        throw CliError(QStringLiteral("cannot write %1: it is a folder").arg(path));
    }
    switch (ReplaceUnlessChanged(path, reinterpret_cast<const char*>(image.data()), image.size(),
                                 input)) {
        case kRomOk:
            return;
        case kRomChangedOnDisk:
            throw CliError(ChangedMeanwhile(path));
        case kRomCannotOpen:
            throw CliError(QStringLiteral("cannot write %1: the file cannot be created").arg(path));
        default:
            throw CliError(
                QStringLiteral("cannot write %1: writing failed; the file was not changed")
                    .arg(path));
    }
}
