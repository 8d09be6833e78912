#include "rom/RomFiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdint>

// Platforms without POSIX files: Qt's own checks and QSaveFile. A file is told by its name, size
// and modification time, to the precision the platform gives.

namespace {

KnownFile KnownFrom(const QFileInfo& info) {
    KnownFile known;
    known.path = info.canonicalFilePath();
    known.size = info.size();
    known.modifiedNs = info.lastModified().toMSecsSinceEpoch() * std::int64_t(1'000'000);
    return known;
}

}  // namespace

RomFileResult OpenRomForReading(const QString& path, QFile& file) {
    const QFileInfo info(path);
    if (path.isEmpty() || (info.exists() && !info.isFile())) {
        return kRomCannotOpen;
    }
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? kRomOk : kRomCannotOpen;
}

std::optional<KnownFile> IdentifyOpenFile(const QString& path, const QFile& /*file*/) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return std::nullopt;
    }
    return KnownFrom(info);
}

RomFileResult ReplaceFile(const QString& path, const char* data, std::size_t size, KnownFile* known,
                          ChangedFile changed) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        return kRomCannotOpen;
    }
    const bool isKnown =
        known != nullptr && info.exists() && info.canonicalFilePath() == known->path;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return kRomCannotOpen;
    }
    const auto length = static_cast<qint64>(size);
    if (file.write(data, length) != length || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return kRomIoError;
    }
    if (isKnown && changed == ChangedFile::kRefuse) {
        const QFileInfo now(path);
        if (now.exists() && KnownFrom(now) != *known) {
            file.cancelWriting();
            return kRomChangedOnDisk;
        }
    }
    if (!file.commit()) {
        return kRomIoError;
    }
    if (isKnown) {
        *known = KnownFrom(QFileInfo(path));
    }
    return kRomOk;
}

std::optional<QString> InterruptedSaveBackup(const QString& /*path*/) {
    return std::nullopt;  // QSaveFile never writes in place
}

std::optional<QString> LeftBackupAfterSave(const QString& /*path*/) {
    return std::nullopt;  // QSaveFile makes no backup
}

void IgnoreFileSizeSignal() {}
