#include "rom/RomFiles.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// Longest file name the common file systems accept, in bytes.
constexpr qsizetype kNameMax = 255;

// Temporary files are ".<target name>.orvanta-<hash of the target name><random>": hidden, named
// after their target, and cut so that they fit in kNameMax bytes whatever the target's name.
constexpr char kTemporaryMarker[] = ".orvanta-";
constexpr qsizetype kHashLength = 8;
constexpr qsizetype kRandomLength = 6;
constexpr qsizetype kTemporaryTargetRoom =
    kNameMax - 1 - (qsizetype(sizeof kTemporaryMarker) - 1) - kHashLength - kRandomLength;

// An owned file descriptor, closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;

    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] explicit operator bool() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }

    // Closes now, reporting whether the kernel accepted the close. An EINTR still closes the
    // descriptor, and the data was flushed before, so it counts as success.
    [[nodiscard]] bool Close() { return ::close(release()) == 0 || errno == EINTR; }

private:
    int fd_;
};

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

bool IsRegularFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// The file a save replaces: the path itself, or the regular file its links lead to.
struct SaveTarget {
    QByteArray folder;
    QByteArray name;
    std::optional<struct stat> existing;  // none when the file is yet to be created
};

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
            char* target = ::realpath(path.constData(), nullptr);
            if (target == nullptr) {
                return std::nullopt;
            }
            resolved = target;
            std::free(target);
        }
        // Pipes and devices are never opened or replaced; a read-only file is refused as an
        // in-place write would be.
        if (::stat(resolved.constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
            ::faccessat(AT_FDCWD, resolved.constData(), W_OK, AT_EACCESS) != 0) {
            return std::nullopt;
        }
        existing = info;
    }
    const qsizetype slash = resolved.lastIndexOf('/');
    if (slash < 0) {
        return SaveTarget{".", resolved, existing};
    }
    return SaveTarget{slash == 0 ? QByteArray("/") : resolved.left(slash), resolved.mid(slash + 1),
                      existing};
}

// The part of a temporary file's name that every temporary of the same target shares.
QByteArray TemporaryStem(const QByteArray& targetName) {
    qsizetype cut = qMin(targetName.size(), kTemporaryTargetRoom);
    while (cut > 0 && cut < targetName.size() && (uchar(targetName[cut]) & 0xC0) == 0x80) {
        --cut;  // not inside a UTF-8 sequence
    }
    const QByteArray hash = QCryptographicHash::hash(targetName, QCryptographicHash::Sha1).toHex();
    return '.' + targetName.left(cut) + kTemporaryMarker + hash.left(kHashLength);
}

QByteArray RandomSuffix() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix;
    for (qsizetype i = 0; i < kRandomLength; ++i) {
        suffix += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    }
    return suffix;
}

// Creates a new temporary file in `folder` and locks it, so that no other save takes it for a
// leftover while it is in use.
Descriptor CreateTemporary(int folder, const QByteArray& stem, QByteArray& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = stem + RandomSuffix();
        Descriptor fd(::openat(folder, name.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd) {
            ::flock(fd.get(), LOCK_EX);
            return fd;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return Descriptor();
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

// Copying the owner needs privilege, and an ordinary user may give the file only a group of
// their own: whatever is not permitted stays as created.
void KeepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        std::ignore = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    std::ignore = ::fchmod(fd, old.st_mode & 07777);
}

// A folder on a file system that cannot flush folders (EINVAL) has done all it can.
bool FlushFolder(int folder) {
    return ::fsync(folder) == 0 || errno == EINVAL;
}

// Removes temporary files of earlier saves of the same target that a killed process left behind.
// One that a running save holds locked is left alone.
void RemoveLeftovers(int folder, const QByteArray& stem) {
    const int listing = ::dup(folder);
    DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
    if (dir == nullptr) {
        if (listing >= 0) {
            ::close(listing);
        }
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() != stem.size() + kRandomLength || !name.startsWith(stem)) {
            continue;
        }
        const Descriptor fd(::openat(folder, entry->d_name,
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (fd && IsRegularFile(fd.get()) && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(folder, entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

}  // namespace

RomFileResult OpenRomForReading(const QString& path, QFile& file) {
    const std::optional<QByteArray> name = NativeName(path);
    if (!name) {
        return kRomCannotOpen;
    }
    // Refuse a pipe or device before opening it (opening some devices has effects), and again
    // after: one swapped in meanwhile must neither block the open nor be read.
    struct stat info {};
    if (::stat(name->constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return kRomCannotOpen;
    }
    Descriptor fd(::open(name->constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd || !IsRegularFile(fd.get())) {
        return kRomCannotOpen;
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd.get(), QIODevice::ReadOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle)) {
        return kRomCannotOpen;
    }
    fd.release();
    return kRomOk;
}

RomFileResult ReplaceFile(const QString& path, const char* data, std::size_t size) {
    const std::optional<QByteArray> native = NativeName(path);
    const std::optional<SaveTarget> target =
        native ? ResolveSaveTarget(*native) : std::optional<SaveTarget>();
    if (!target) {
        return kRomCannotOpen;
    }
    const Descriptor folder(::open(target->folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) {
        return kRomCannotOpen;
    }
    const QByteArray stem = TemporaryStem(target->name);
    QByteArray temporary;
    Descriptor file = CreateTemporary(folder.get(), stem, temporary);
    if (!file) {
        return kRomCannotOpen;
    }

    bool written = WriteAll(file.get(), data, size);
    if (written && target->existing) {
        KeepOwnerAndMode(file.get(), *target->existing);
    }
    written = written && ::fsync(file.get()) == 0;
    written = written && ::renameat(folder.get(), temporary.constData(), folder.get(),
                                    target->name.constData()) == 0;
    if (!written) {
        ::unlinkat(folder.get(), temporary.constData(), 0);
        return kRomIoError;
    }
    // The lock goes with the close, after the rename: the name no longer matches a leftover.
    if (!file.Close() || !FlushFolder(folder.get())) {
        return kRomIoError;
    }
    RemoveLeftovers(folder.get(), stem);
    return kRomOk;
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}
