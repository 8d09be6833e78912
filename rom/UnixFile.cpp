/*
 * Wraps POSIX calls on file descriptors: ownership, status, complete reads and writes, locking
 * with a time limit, and folder flushing. Failures come back as false or an empty optional. The
 * transfer loops pass an explicit offset to pread and pwrite, so they neither use nor move the
 * descriptor's own position.
 */
#include "rom/UnixFile.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// Another in-place save of the same file takes a moment; a lock held longer is someone else's.
constexpr auto kLockWait = std::chrono::seconds(10);
constexpr auto kLockRetry = std::chrono::milliseconds(5);

}  // namespace

Descriptor::~Descriptor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool Descriptor::Close() {
    // release() empties the object first, so the destructor cannot close the same number a second
    // time, when it may already belong to another file.
    return ::close(release()) == 0 || errno == EINTR;
}

std::optional<struct stat> StatusOf(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return std::nullopt;
    }
    return info;
}

bool WriteAllAt(int fd, const char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        // A write may take only part of the data; pointer, size and offset then advance together.
        const ssize_t written = ::pwrite(fd, data, size, offset);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= std::size_t(written);
        offset += written;
    }
    return true;
}

std::optional<QByteArray> ReadAllAt(int fd, std::size_t size, off_t offset) {
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size - done, offset + off_t(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file ended before `size` bytes; the partly filled buffer is dropped.
        if (n <= 0) {
            return std::nullopt;
        }
        done += std::size_t(n);
    }
    return bytes;
}

bool LockWithin(int fd, int operation) {
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    // LOCK_NB makes flock return at once, so the deadline can be checked between tries. Only
    // EWOULDBLOCK is retried; another error ends the wait.
    while (::flock(fd, operation | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(kLockRetry);
    }
    return true;
}

bool FlushFolder(int folder) {
    return ::fsync(folder) == 0 || errno == EINVAL;
}
