#include "rom/FileAttributes.h"

#include "rom/UnixFile.h"

#include <QByteArrayList>

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace {

// A listing or value read into a buffer of the size the kernel asks for; a change in between
// (ERANGE) asks again.
template <typename Read>
std::optional<QByteArray> ReadSized(Read read) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        if (size == 0) {
            return QByteArray();  // nothing to read: no second call
        }
        QByteArray bytes(qsizetype(size), '\0');
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.truncate(qsizetype(got));
            return bytes;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Names in a listing, each ended by a NUL. A file system without extended attributes has none.
std::optional<QByteArrayList> Names(std::optional<QByteArray> listing) {
    if (!listing) {
        if (errno == ENOTSUP) {
            return QByteArrayList();
        }
        return std::nullopt;
    }
    if (listing->endsWith('\0')) {
        listing->chop(1);
    }
    return listing->isEmpty() ? QByteArrayList() : listing->split('\0');
}

std::optional<QByteArrayList> NamesAt(const QByteArray& path) {
    return Names(ReadSized([&](char* buffer, std::size_t size) {
        return ::llistxattr(path.constData(), buffer, size);
    }));
}

std::optional<QByteArrayList> NamesOf(int fd) {
    return Names(
        ReadSized([&](char* buffer, std::size_t size) { return ::flistxattr(fd, buffer, size); }));
}

std::optional<QByteArray> ValueAt(const QByteArray& path, const QByteArray& name) {
    return ReadSized([&](char* buffer, std::size_t size) {
        return ::lgetxattr(path.constData(), name.constData(), buffer, size);
    });
}

std::optional<QByteArray> ValueOf(int fd, const QByteArray& name) {
    return ReadSized([&](char* buffer, std::size_t size) {
        return ::fgetxattr(fd, name.constData(), buffer, size);
    });
}

// The owner needs privilege; an ordinary user who owns the file may still give it any group of
// their own.
bool GiveOwner(const struct stat& old, int to) {
    const std::optional<struct stat> now = StatusOf(to);
    if (!now) {
        return false;
    }
    if (now->st_uid == old.st_uid && now->st_gid == old.st_gid) {
        return true;
    }
    if (::fchown(to, old.st_uid, old.st_gid) == 0) {
        return true;
    }
    return now->st_uid == old.st_uid && ::fchown(to, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// Copied raw: the kernel checks and applies each value, the access ACL with its mask included.
bool GiveExtendedAttributes(const QByteArray& from, int to) {
    const std::optional<QByteArrayList> wanted = NamesAt(from);
    const std::optional<QByteArrayList> present = NamesOf(to);
    if (!wanted || !present) {
        return false;
    }
    for (const QByteArray& name : *present) {
        // An ACL inherited from the folder, or anything else the old file did not carry.
        if (!wanted->contains(name) && ::fremovexattr(to, name.constData()) != 0) {
            return false;
        }
    }
    for (const QByteArray& name : *wanted) {
        const std::optional<QByteArray> value = ValueAt(from, name);
        if (!value) {
            return false;
        }
        if (present->contains(name) && ValueOf(to, name) == value) {
            continue;  // set by the system already, as a security label usually is
        }
        if (::fsetxattr(to, name.constData(), value->constData(), std::size_t(value->size()), 0) !=
            0) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool GiveAttributesOf(const QByteArray& from, const struct stat& old, int to) {
    // The owner first: a change of owner clears the set-user-ID and set-group-ID bits. Then the
    // ACL, whose mask gives the group bits: the mode first would open the file meanwhile to every
    // member of the group, those the ACL shuts out included.
    if (!GiveOwner(old, to) || !GiveExtendedAttributes(from, to) ||
        ::fchmod(to, old.st_mode & 07777) != 0) {
        return false;
    }
    // A set-group-ID bit for a group the process is not in is dropped without an error.
    const std::optional<struct stat> now = StatusOf(to);
    return now && now->st_uid == old.st_uid && now->st_gid == old.st_gid &&
           (now->st_mode & 07777) == (old.st_mode & 07777);
}
