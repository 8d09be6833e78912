#include "rom/RomFiles.h"

#include "rom/FileAttributes.h"
#include "rom/InPlaceSave.h"
#include "rom/SaveTemporary.h"
#include "rom/UnixFile.h"

#include <QByteArray>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <tuple>

namespace {

using StatusCheck = std::function<bool(const struct stat&)>;

// The file-system bytes of `path`. Qt decodes a name that is not valid UTF-8 into replacement
// characters, which encode back to other bytes: such a name, which would address another file,
// gives nothing.
std::optional<QByteArray> NativeName(const QString& path) {
    if (path.isEmpty() || path.contains(QChar::ReplacementCharacter)) {
        return std::nullopt;
    }
    QByteArray name = QFile::encodeName(path);
    if (name.contains('\0') || QFile::decodeName(name) != path) {
        return std::nullopt;
    }
    return name;
}

std::optional<QByteArray> RealPath(const QByteArray& path) {
    char* real = ::realpath(path.constData(), nullptr);
    if (real == nullptr) {
        return std::nullopt;
    }
    QByteArray resolved(real);
    std::free(real);
    return resolved;
}

bool IsRegularFile(int fd) {
    const std::optional<struct stat> info = StatusOf(fd);
    return info && S_ISREG(info->st_mode);
}

// The file a save writes: the path itself, or the regular file its links lead to, in a folder
// named without links.
struct SaveTarget {
    QByteArray folder;
    QByteArray name;
    std::optional<struct stat> existing;  // none when the file is yet to be created

    [[nodiscard]] QByteArray Path() const { return Beside(name); }
    // The path of `entry` in the folder.
    [[nodiscard]] QByteArray Beside(const QByteArray& entry) const {
        return (folder == "/" ? QByteArray() : folder) + '/' + entry;
    }
};

// A backup that the latest save succeeded without removing, and the file it saved.
std::optional<SaveTarget> ResolveSaveTarget(const QByteArray& path) {
    QByteArray resolved = path;
    std::optional<struct stat> existing;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        if (errno != ENOENT) {
            return std::nullopt;
        }
    } else {
        if (S_ISLNK(info.st_mode)) {
            // A loop or a link to nothing has no file to update.
            std::optional<QByteArray> target = RealPath(path);
            if (!target) {
                return std::nullopt;
            }
            resolved = *target;
        }
        // Pipes and devices are never opened or replaced; a read-only file is refused as an
        // in-place write would be. A name that is no link was looked at already.
        if ((resolved != path && ::stat(resolved.constData(), &info) != 0) ||
            !S_ISREG(info.st_mode) ||
            ::faccessat(AT_FDCWD, resolved.constData(), W_OK, AT_EACCESS) != 0) {
            return std::nullopt;
        }
        existing = info;
    }
    const qsizetype slash = resolved.lastIndexOf('/');
    const QByteArray folder =
        slash < 0 ? QByteArray(".") : (slash == 0 ? QByteArray("/") : resolved.left(slash));
    const std::optional<QByteArray> realFolder = RealPath(folder);
    if (!realFolder) {
        return std::nullopt;
    }
    return SaveTarget{*realFolder, resolved.mid(slash + 1), existing};
}

std::int64_t NanosecondsOf(const timespec& time) {
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

KnownFile KnownFrom(const QByteArray& path, const struct stat& info) {
    KnownFile known;
    known.path = QFile::decodeName(path);
    known.device = info.st_dev;
    known.inode = info.st_ino;
    known.size = info.st_size;
    known.modifiedNs = NanosecondsOf(info.st_mtim);
    return known;
}

// The same file: the same name, or the same inode reached through another name.
bool IsKnownFile(const SaveTarget& target, const KnownFile& known) {
    return QFile::decodeName(target.Path()) == known.path ||
           (target.existing && target.existing->st_dev == known.device &&
            target.existing->st_ino == known.inode);
}

// The new bytes go to a temporary that already is what the target is, and replace it by a
// rename once they are on the disk.
FileResult Replace(int folder, const SaveTarget& target, SaveTemporary& temporary, const char* data,
                   std::size_t size, const StatusCheck& unchanged, WrittenFile& saved) {
    if (!WriteAllAt(temporary.fd(), data, size, 0) || ::fsync(temporary.fd()) != 0) {
        return kFileIoError;
    }
    struct stat now {};
    if (::fstatat(folder, target.name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        !unchanged(now)) {
        return kFileChangedOnDisk;
    }
    const std::optional<struct stat> status = StatusOf(temporary.fd());
    if (!status || !temporary.RenameOver(target.name)) {
        return kFileIoError;
    }
    saved.status = *status;
    // The lock goes with the close, after the rename: the name no longer matches a leftover.
    if (!temporary.Close() || !FlushFolder(folder)) {
        return kFileIoError;
    }
    RemoveLeftovers(folder, target.name);
    return kFileOk;
}

FileResult Save(int folder, const SaveTarget& target, const char* data, std::size_t size,
                const StatusCheck& unchanged, WrittenFile& saved) {
    if (!target.existing) {
        std::optional<SaveTemporary> temporary = SaveTemporary::Create(folder, target.name, 0666);
        return temporary ? Replace(folder, target, *temporary, data, size, unchanged, saved)
                         : kFileCannotOpen;
    }
    const struct stat& old = *target.existing;
    // A replacement is a new inode: the file's other names would keep the old one. A file that
    // another save replaced just after it was looked at has no name left (no links): the new file
    // replaces whatever is there now, as that save did.
    if (old.st_nlink <= 1) {
        // Private from the start: the old file's permissions come before any byte does.
        std::optional<SaveTemporary> temporary =
            SaveTemporary::Create(folder, target.name, old.st_mode & 0600);
        if (!temporary) {
            return kFileCannotOpen;
        }
        if (GiveAttributesOf(target.Path(), old, temporary->fd())) {
            return Replace(folder, target, *temporary, data, size, unchanged, saved);
        }
    }
    return WriteInPlace(folder, target.name, old, data, size, unchanged, saved);
}

}  // namespace

FileResult OpenFileForReading(const QString& path, QFile& file) {
    const std::optional<QByteArray> name = NativeName(path);
    if (!name) {
        return kFileCannotOpen;
    }
    // Refuse a pipe or device before opening it (opening some devices has effects), and again
    // after: one swapped in meanwhile must neither block the open nor be read.
    struct stat info {};
    if (::stat(name->constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return kFileCannotOpen;
    }
    Descriptor fd(::open(name->constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd || !IsRegularFile(fd.get())) {
        return kFileCannotOpen;
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    // Without the lock (held too long, or not supported there) the reader still sees a change
    // made while it reads, and reads again.
    std::ignore = LockWithin(fd.get(), LOCK_SH);
    if (!file.open(fd.get(), QIODevice::ReadOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle)) {
        return kFileCannotOpen;
    }
    fd.release();
    return kFileOk;
}

std::optional<FileVersion> VersionOf(const QFile& file) {
    const std::optional<struct stat> info = StatusOf(file.handle());
    if (!info) {
        return std::nullopt;
    }
    return FileVersion{info->st_size, NanosecondsOf(info->st_mtim), NanosecondsOf(info->st_ctim)};
}

std::optional<KnownFile> IdentifyOpenFile(const QString& path, const QFile& file) {
    const std::optional<QByteArray> name = NativeName(path);
    const std::optional<QByteArray> real = name ? RealPath(*name) : std::nullopt;
    const std::optional<struct stat> info = StatusOf(file.handle());
    if (!real || !info) {
        return std::nullopt;
    }
    return KnownFrom(*real, *info);
}

SavedFile ReplaceFile(const QString& path, const char* data, std::size_t size,
                      const std::optional<KnownFile>& expected, ChangedFile changed) {
    const std::optional<QByteArray> native = NativeName(path);
    const std::optional<SaveTarget> target =
        native ? ResolveSaveTarget(*native) : std::optional<SaveTarget>();
    if (!target) {
        return {kFileCannotOpen, std::nullopt, std::nullopt};
    }
    const Descriptor folder(::open(target->folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) {
        return {kFileCannotOpen, std::nullopt, std::nullopt};
    }
    const bool check =
        expected && IsKnownFile(*target, *expected) && changed == ChangedFile::kRefuse;
    const StatusCheck unchanged = [&](const struct stat& now) {
        const KnownFile seen = KnownFrom(target->Path(), now);
        return !check || (seen.device == expected->device && seen.inode == expected->inode &&
                          seen.size == expected->size && seen.modifiedNs == expected->modifiedNs);
    };
    if (target->existing && !unchanged(*target->existing)) {
        return {kFileChangedOnDisk, std::nullopt, std::nullopt};
    }
    WrittenFile written;
    const FileResult result = Save(folder.get(), *target, data, size, unchanged, written);
    SavedFile saved{result, std::nullopt, std::nullopt};
    if (written.status) {
        saved.file = KnownFrom(target->Path(), *written.status);
    }
    if (!written.leftBackup.isEmpty()) {
        saved.leftBackup = QFile::decodeName(target->Beside(written.leftBackup));
    }
    return saved;
}

std::optional<QString> InterruptedSaveBackup(const QString& path) {
    const std::optional<QByteArray> name = NativeName(path);
    const std::optional<QByteArray> real = name ? RealPath(*name) : std::nullopt;
    if (!real) {
        return std::nullopt;
    }
    const qsizetype slash = real->lastIndexOf('/');
    const QByteArray backup = real->left(slash + 1) + BackupNameOf(real->mid(slash + 1));
    struct stat info {};
    if (::lstat(backup.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return QFile::decodeName(backup);
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}
