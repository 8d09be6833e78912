#include "rom/SaveTemporary.h"

#include "rom/ShortNames.h"

#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

constexpr char kTemporaryMarker[] = ".orvanta-";
constexpr qsizetype kRandomLength = 6;
constexpr qsizetype kTemporaryTargetRoom =
    kNameMax - 1 - (qsizetype(sizeof kTemporaryMarker) - 1) - kNameHashLength - kRandomLength;
constexpr int kNameAttempts = 100;

// The part of a temporary file's name that every temporary of the same target shares.
QByteArray TemporaryStem(const QByteArray& targetName) {
    return '.' + Utf8Prefix(targetName, kTemporaryTargetRoom) + kTemporaryMarker +
           NameHash(targetName);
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

// Whether `name` in `folder` is the file open as `fd`.
bool NameLeadsTo(int folder, const QByteArray& name, int fd) {
    struct stat named {};
    const std::optional<struct stat> open = StatusOf(fd);
    return open && ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(named, *open);
}

// An unnamed file can be named through /proc by anyone, or through its descriptor alone with
// the privilege to do so. Whether /proc is there is looked at once: it stays for the process.
bool CanNameUnnamed() {
    static const bool procMounted = ::access("/proc/self/fd", X_OK) == 0;
    return procMounted;
}

bool LinkUnnamed(int fd, int folder, const QByteArray& name) {
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, proc.constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    return errno != EEXIST && ::linkat(fd, "", folder, name.constData(), AT_EMPTY_PATH) == 0;
}

// Removes `name` in `folder` when it is an unlocked temporary of the target whose stem is `stem`.
void RemoveIfLeftover(int folder, const QByteArray& stem, const char* entry) {
    const QByteArray name = QByteArray::fromRawData(entry, qsizetype(std::strlen(entry)));
    if (name.size() != stem.size() + kRandomLength || !name.startsWith(stem)) {
        return;
    }
    const Descriptor fd(
        ::openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    const std::optional<struct stat> info = fd ? StatusOf(fd.get()) : std::nullopt;
    // Unlocked: no save owns it. Still under that name: not renamed away before the lock.
    if (info && S_ISREG(info->st_mode) && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
        NameLeadsTo(folder, name, fd.get())) {
        ::unlinkat(folder, entry, 0);
    }
}

}  // namespace

std::optional<SaveTemporary> SaveTemporary::Create(int folder, const QByteArray& targetName,
                                                   mode_t mode) {
    const QByteArray stem = TemporaryStem(targetName);
    if (CanNameUnnamed()) {
        Descriptor fd(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (fd) {
            if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
                return std::nullopt;
            }
            return SaveTemporary(folder, stem, std::move(fd), QByteArray());
        }
        // Otherwise a file system without unnamed files, or a real failure that a named file
        // meets again.
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        QByteArray name = stem + RandomSuffix();
        Descriptor fd(::openat(folder, name.constData(),
                               O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!fd) {
            if (errno == EEXIST) {
                continue;
            }
            return std::nullopt;
        }
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                continue;  // a clean-up locked it first and removes it
            }
            ::unlinkat(folder, name.constData(), 0);
            return std::nullopt;
        }
        // A clean-up may have locked and removed the name before the lock: then it is not ours.
        if (NameLeadsTo(folder, name, fd.get())) {
            return SaveTemporary(folder, stem, std::move(fd), std::move(name));
        }
    }
    return std::nullopt;
}

SaveTemporary::SaveTemporary(int folder, QByteArray stem, Descriptor file, QByteArray name)
    : folder_(folder), stem_(std::move(stem)), file_(std::move(file)), name_(std::move(name)) {}

SaveTemporary::~SaveTemporary() {
    // Still locked while the name goes.
    if (!name_.isEmpty()) {
        ::unlinkat(folder_, name_.constData(), 0);
    }
}

bool SaveTemporary::Name() {
    if (!name_.isEmpty()) {
        return true;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        QByteArray name = stem_ + RandomSuffix();
        if (LinkUnnamed(file_.get(), folder_, name)) {
            name_ = std::move(name);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool SaveTemporary::RenameOver(const QByteArray& target) {
    if (!Name() || ::renameat(folder_, name_.constData(), folder_, target.constData()) != 0) {
        return false;
    }
    name_.clear();
    return true;
}

bool SaveTemporary::LinkAs(const QByteArray& name) {
    if (name_.isEmpty()) {
        return LinkUnnamed(file_.get(), folder_, name);
    }
    if (::linkat(folder_, name_.constData(), folder_, name.constData(), 0) != 0) {
        return false;
    }
    ::unlinkat(folder_, name_.constData(), 0);
    name_.clear();
    return true;
}

void RemoveLeftovers(int folder, const QByteArray& targetName) {
    const QByteArray stem = TemporaryStem(targetName);
    // Read straight from the folder's descriptor, from its start: no second descriptor or
    // directory stream to set up, and only *at calls use the descriptor otherwise.
    if (::lseek(folder, 0, SEEK_SET) != 0) {
        return;
    }
    alignas(dirent64) char listing[16384];
    ssize_t got = 0;
    while ((got = ::getdents64(folder, listing, sizeof listing)) > 0) {
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(listing + at);
            at += entry->d_reclen;
            RemoveIfLeftover(folder, stem, entry->d_name);
        }
    }
}
