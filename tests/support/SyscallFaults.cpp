// Inline wrappers of the fortified headers would clash with the definitions below.
#undef _FORTIFY_SOURCE

#include "tests/support/SyscallFaults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <string>

namespace {

struct Faults {
    bool flushFails = false;
    fault::FlushTarget flushTarget = fault::FlushTarget::File;
    int flushError = 0;
    std::string fifoPath;
    int renameSignal = 0;
};

Faults& Armed() {
    static Faults faults;
    return faults;
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool FlushFails(int fd) {
    const Faults& faults = Armed();
    struct stat info {};
    if (!faults.flushFails || ::fstat(fd, &info) != 0) {
        return false;
    }
    const bool folder = S_ISDIR(info.st_mode);
    return folder == (faults.flushTarget == fault::FlushTarget::Folder) &&
           (folder || S_ISREG(info.st_mode));
}

void SwapInFifo(const char* path) {
    std::string& fifo = Armed().fifoPath;
    if (!fifo.empty() && fifo == path) {
        ::unlink(path);
        ::mkfifo(path, 0600);
        fifo.clear();
    }
}

using OpenFunction = int (*)(const char*, int, ...);

mode_t ModeArgument(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(args, mode_t) : 0;
}

// A flush by `next`, or the armed error instead when the armed fault covers `fd`.
int FlushUnlessFailing(int (*next)(int), int fd) {
    if (FlushFails(fd)) {
        errno = Armed().flushError;
        return -1;
    }
    return next(fd);
}

// An open by `next`, once the armed FIFO (if any) has taken the place of `path`.
int OpenAfterSwap(OpenFunction next, const char* path, int flags, va_list args) {
    const mode_t mode = ModeArgument(flags, args);
    SwapInFifo(path);
    return next(path, flags, mode);
}

void RaiseAtRename() {
    if (Armed().renameSignal != 0) {
        std::raise(Armed().renameSignal);
    }
}

}  // namespace

extern "C" {

int fsync(int fd) {
    static const auto next = Next<int (*)(int)>("fsync");
    return FlushUnlessFailing(next, fd);
}

int fdatasync(int fd) {
    static const auto next = Next<int (*)(int)>("fdatasync");
    return FlushUnlessFailing(next, fd);
}

int open(const char* path, int flags, ...) {
    static const auto next = Next<OpenFunction>("open");
    va_list args;
    va_start(args, flags);
    const int fd = OpenAfterSwap(next, path, flags, args);
    va_end(args);
    return fd;
}

int open64(const char* path, int flags, ...) {
    static const auto next = Next<OpenFunction>("open64");
    va_list args;
    va_start(args, flags);
    const int fd = OpenAfterSwap(next, path, flags, args);
    va_end(args);
    return fd;
}

int rename(const char* from, const char* to) {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    RaiseAtRename();
    return next(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    RaiseAtRename();
    return next(fromFolder, from, toFolder, to);
}

}  // extern "C"

namespace fault {

FailingFlush::FailingFlush(FlushTarget target, int error) {
    Armed().flushFails = true;
    Armed().flushTarget = target;
    Armed().flushError = error;
}

FailingFlush::~FailingFlush() {
    Armed().flushFails = false;
}

FifoAtOpen::FifoAtOpen(const QByteArray& path) {
    Armed().fifoPath = path.toStdString();
}

FifoAtOpen::~FifoAtOpen() {
    Armed().fifoPath.clear();
}

SignalAtRename::SignalAtRename(int signal) {
    Armed().renameSignal = signal;
}

SignalAtRename::~SignalAtRename() {
    Armed().renameSignal = 0;
}

}  // namespace fault
