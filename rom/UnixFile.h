#pragma once

#include <QByteArray>

#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <utility>

// Small pieces of POSIX file handling that the store's reading and saving share.

// An owned file descriptor, closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] explicit operator bool() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }

    // Closes now, reporting whether the kernel accepted the close. An EINTR still closes the
    // descriptor, and the data was flushed before, so it counts as success.
    [[nodiscard]] bool Close();

private:
    int fd_;
};

[[nodiscard]] std::optional<struct stat> StatusOf(int fd);

// Whether `a` and `b` are the same file: one device, one inode.
[[nodiscard]] inline bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes all `size` bytes at `offset`, resuming after interruptions; false on any error.
[[nodiscard]] bool WriteAllAt(int fd, const char* data, std::size_t size, off_t offset);

// Reads exactly `size` bytes from `offset`; nothing when the file is shorter or reading fails.
[[nodiscard]] std::optional<QByteArray> ReadAllAt(int fd, std::size_t size, off_t offset);

// Takes the flock `operation` (LOCK_EX to write in place, LOCK_SH to read) on `fd`, waiting while
// another save of the file holds it, which takes a moment; false when it is held longer or the
// lock fails.
[[nodiscard]] bool LockWithin(int fd, int operation);

// Flushes a folder's entries. A file system that cannot flush folders (EINVAL) has done all it
// can.
[[nodiscard]] bool FlushFolder(int folder);
