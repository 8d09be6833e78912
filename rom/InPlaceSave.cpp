#include "rom/InPlaceSave.h"

#include "rom/SaveTemporary.h"
#include "rom/ShortNames.h"
#include "rom/UnixFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <tuple>

namespace {

constexpr char kBackupEnding[] = ".orvanta-backup";

// Copies the first `size` bytes of `from` to the start of `to`.
bool CopyContents(int from, int to, off_t size) {
    constexpr off_t kChunk = 1 << 20;
    for (off_t offset = 0; offset < size; offset += kChunk) {
        const auto length = std::size_t(std::min(kChunk, size - offset));
        const std::optional<QByteArray> chunk = ReadAllAt(from, length, offset);
        if (!chunk || !WriteAllAt(to, chunk->constData(), length, offset)) {
            return false;
        }
    }
    return true;
}

bool WriteWhole(int fd, const char* data, std::size_t size) {
    return WriteAllAt(fd, data, size, 0) && ::ftruncate(fd, off_t(size)) == 0 && ::fsync(fd) == 0;
}

}  // namespace

QByteArray BackupNameOf(const QByteArray& name) {
    const qsizetype ending = qsizetype(sizeof kBackupEnding) - 1;
    if (name.size() + ending <= kNameMax) {
        return name + kBackupEnding;
    }
    return Utf8Prefix(name, kNameMax - ending - 1 - kNameHashLength) + '~' + NameHash(name) +
           kBackupEnding;
}

FileResult WriteInPlace(int folder, const QByteArray& name, const struct stat& expected,
                        const char* data, std::size_t size,
                        const std::function<bool(const struct stat&)>& unchanged,
                        WrittenFile& saved) {
    const Descriptor file(::openat(folder, name.constData(),
                                   O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    const std::optional<struct stat> opened = file ? StatusOf(file.get()) : std::nullopt;
    if (!opened || !S_ISREG(opened->st_mode) || !SameFile(*opened, expected)) {
        return kFileCannotOpen;
    }
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    if (!LockWithin(file.get(), LOCK_EX)) {
        return kFileCannotOpen;
    }
    const std::optional<struct stat> old = StatusOf(file.get());
    if (!old) {
        return kFileIoError;
    }
    if (!unchanged(*old)) {
        return kFileChangedOnDisk;
    }

    std::optional<SaveTemporary> backup = SaveTemporary::Create(folder, name, 0600);
    if (!backup) {
        return kFileCannotOpen;
    }
    if (!CopyContents(file.get(), backup->fd(), old->st_size) || ::fsync(backup->fd()) != 0) {
        return kFileIoError;
    }
    const QByteArray backupName = BackupNameOf(name);
    if (!backup->LinkAs(backupName)) {
        if (errno != EEXIST) {
            return kFileIoError;
        }
        saved.leftBackup = backupName;
        return kFileBackupInTheWay;
    }
    if (!FlushFolder(folder)) {
        ::unlinkat(folder, backupName.constData(), 0);
        return kFileIoError;
    }

    // Without the new status the caller could not tell the file as written from another
    // program's change: the save is then undone like a failed write.
    const bool whole = WriteWhole(file.get(), data, size);
    const std::optional<struct stat> now = whole ? StatusOf(file.get()) : std::nullopt;
    if (!now) {
        const bool restored = CopyContents(backup->fd(), file.get(), old->st_size) &&
                              ::ftruncate(file.get(), old->st_size) == 0 &&
                              ::fsync(file.get()) == 0;
        if (restored) {
            ::unlinkat(folder, backupName.constData(), 0);
            std::ignore = FlushFolder(folder);
        } else {
            saved.leftBackup = backupName;
        }
        // Written by this save, not by another program: the caller knows the file as it is now.
        saved.status = StatusOf(file.get());
        return kFileIoError;
    }
    saved.status = now;
    // The new contents are on the disk: the backup has served. One that cannot be removed is
    // left for the user, who is told.
    if (::unlinkat(folder, backupName.constData(), 0) != 0 && errno != ENOENT) {
        saved.leftBackup = backupName;
    }
    std::ignore = FlushFolder(folder);
    RemoveLeftovers(folder, name);
    return kFileOk;
}
