/*
 * Opens files for reading and saves them through a temporary that takes the target's name only on
 * commit. KnownFrom builds the record that IdentifyOpenFile and a successful ReplaceFile hand out;
 * a later ReplaceFile gets it back as `expected` and compares it with the disk.
 */
#include "rom/RomFiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdint>

// Platforms without POSIX files: Qt's own checks and QSaveFile. A file is told by its name, size
// and modification time, to the precision the platform gives.

namespace {

KnownFile KnownFrom(const QFileInfo& info) {
    // Device and inode keep their default 0 in every record made here, so they never make two
    // records differ.
    KnownFile known;
    known.path = info.canonicalFilePath();
    known.size = info.size();
    // Milliseconds scaled to nanoseconds: 1,500 ms becomes 1,500,000,000.
    known.modifiedNs = info.lastModified().toMSecsSinceEpoch() * std::int64_t(1'000'000);
    return known;
}

}  // namespace

FileResult OpenFileForReading(const QString& path, QFile& file) {
    const QFileInfo info(path);
    // A missing file passes this test and is refused by the open below.
    if (path.isEmpty() || (info.exists() && !info.isFile())) {
        return kFileCannotOpen;
    }
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? kFileOk : kFileCannotOpen;
}

std::optional<FileVersion> VersionOf(const QFile& file) {
    const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
    const QDateTime changed = file.fileTime(QFileDevice::FileMetadataChangeTime);
    if (!modified.isValid()) {
        return std::nullopt;
    }
    // Without a valid change time the field is 0, and comparing versions rests on size and
    // modification time.
    return FileVersion{
        file.size(), modified.toMSecsSinceEpoch() * std::int64_t(1'000'000),
        changed.isValid() ? changed.toMSecsSinceEpoch() * std::int64_t(1'000'000) : 0};
}

std::optional<KnownFile> IdentifyOpenFile(const QString& path, const QFile& /*file*/) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return std::nullopt;
    }
    return KnownFrom(info);
}

SavedFile ReplaceFile(const QString& path, const char* data, std::size_t size,
                      const std::optional<KnownFile>& expected, ChangedFile changed) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        return {kFileCannotOpen, std::nullopt, std::nullopt};
    }
    // Saving under another name, or with kReplace, skips the comparison.
    const bool check = expected && changed == ChangedFile::kRefuse && info.exists() &&
                       info.canonicalFilePath() == expected->path;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {kFileCannotOpen, std::nullopt, std::nullopt};
    }
    const auto length = static_cast<qint64>(size);
    if (file.write(data, length) != length || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return {kFileIoError, std::nullopt, std::nullopt};
    }
    // Compared after the bytes are written, just before the commit, to catch changes made
    // meanwhile. A target deleted since is no conflict: the commit creates it again.
    if (check) {
        const QFileInfo now(path);
        if (now.exists() && KnownFrom(now) != *expected) {
            file.cancelWriting();
            return {kFileChangedOnDisk, std::nullopt, std::nullopt};
        }
    }
    if (!file.commit()) {
        return {kFileIoError, std::nullopt, std::nullopt};
    }
    // Read afresh after the commit, so that the next save expects the file just written.
    return {kFileOk, KnownFrom(QFileInfo(path)), std::nullopt};
}

std::optional<QString> InterruptedSaveBackup(const QString& /*path*/) {
    return std::nullopt;  // QSaveFile never writes in place
}

void IgnoreFileSizeSignal() {}
