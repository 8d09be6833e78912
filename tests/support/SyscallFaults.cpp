// Inline wrappers of the fortified headers would clash with the definitions below.
#undef _FORTIFY_SOURCE

#include "tests/support/SyscallFaults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// One armed fault on the counted calls. The signal and the failures share this type; only the
// meaning of value differs.
struct CallFault {
    std::string function;  // empty: any counted call
    int nth = 0;           // 0: not armed
    int seen = 0;
    int value = 0;                // the signal to raise, or the error to fail with
    const void* owner = nullptr;  // the object that armed it

    // Counts a call to `function`; true when this is the one the fault is for.
    bool Hits(const char* called) {
        // Calls of other functions return here without advancing seen, so nth counts matching
        // calls alone.
        if (nth == 0 || (!function.empty() && function != called)) {
            return false;
        }
        // The count runs on past nth, so the fault strikes once: with nth 2, the calls give false,
        // true, false.
        return ++seen == nth;
    }
};

// The state shared by both halves of the code: the fault objects write it, and the interposed
// functions consult it on their way to the C library.
struct Faults {
    bool flushFails = false;
    fault::FlushTarget flushTarget = fault::FlushTarget::File;
    int flushError = 0;
    std::string fifoPath;
    int renameSignal = 0;
    CallFault signalAt;
    std::vector<CallFault> failing;  // each armed failure, counting on its own
    bool noUnnamedFiles = false;
    std::string writtenPath;
    QByteArray written;
    int readsLeft = 0;
    int writes = 0;
};

// A local static is built on first use, so a call made while other static objects are still being
// constructed finds it ready.
Faults& Armed() {
    static Faults faults;
    return faults;
}

// RTLD_NEXT looks past this program's own definitions to the next one of that name. Calling the
// function by name instead would come back to the wrapper and recurse without end.
template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Runs before every counted call: raises the armed signal, and gives false (errno set) when the
// call is to fail instead of running.
bool Proceed(const char* function) {
    Faults& faults = Armed();
    // The signal comes before any failure is considered, so a process stopped here and then
    // continued still goes on to the failures armed for the same call.
    if (faults.signalAt.Hits(function)) {
        std::raise(faults.signalAt.value);
    }
    bool fails = false;
    // The loop does not stop at the first hit, because every armed failure must count this call.
    // When two hit at once, errno is that of the one armed later.
    for (CallFault& failure : faults.failing) {
        if (failure.Hits(function)) {
            fails = true;
            errno = failure.value;
        }
    }
    return !fails;
}

// The status of `fd`, read without counting as a call of the code under test.
int UncountedStatus(int fd, struct stat* info) {
    // Going straight to the C library's function matters: the fstat wrapper below would run
    // Proceed, and these inner checks would shift the count a test relies on.
    static const auto next = Next<int (*)(int, struct stat*)>("fstat");
    return next(fd, info);
}

bool FlushFails(int fd) {
    const Faults& faults = Armed();
    struct stat info {};
    if (!faults.flushFails || UncountedStatus(fd, &info) != 0) {
        return false;
    }
    const bool folder = S_ISDIR(info.st_mode);
    // A pipe or a device is neither folder nor regular file, so its flush goes through under
    // either target.
    return folder == (faults.flushTarget == fault::FlushTarget::Folder) &&
           (folder || S_ISREG(info.st_mode));
}

void SwapInFifo(const char* path) {
    std::string& fifo = Armed().fifoPath;
    // The path is compared as text, so the code under test must open it with exactly the spelling
    // that was armed.
    if (!fifo.empty() && fifo == path) {
        ::unlink(path);
        ::mkfifo(path, 0600);
        // Disarmed after one swap, so that a later open of the path leaves whatever is there
        // alone.
        fifo.clear();
    }
}

using OpenFunction = int (*)(const char*, int, ...);
using OpenAtFunction = int (*)(int, const char*, int, ...);

mode_t ModeArgument(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(args, mode_t) : 0;
}

// A flush by `next`, or the armed error instead when the armed fault covers `fd`.
int FlushUnlessFailing(int (*next)(int), int fd, const char* function) {
    // Counting comes first, so a flush that the armed flush error is about to end still advances
    // the nth count.
    if (!Proceed(function)) {
        return -1;
    }
    if (FlushFails(fd)) {
        errno = Armed().flushError;
        return -1;
    }
    return next(fd);
}

// An open by `next`, once the armed FIFO (if any) has taken the place of `path`.
int OpenAfterSwap(OpenFunction next, const char* path, int flags, va_list args) {
    const mode_t mode = ModeArgument(flags, args);
    // An open that is made to fail leaves the file in place and the FIFO armed for the next open.
    if (!Proceed("open")) {
        return -1;
    }
    SwapInFifo(path);
    return next(path, flags, mode);
}

int OpenAt(OpenAtFunction next, int folder, const char* path, int flags, va_list args) {
    const mode_t mode = ModeArgument(flags, args);
    if (!Proceed("openat")) {
        return -1;
    }
    // On Linux O_TMPFILE includes the O_DIRECTORY bit, so all its bits must match; testing for any
    // of them would also refuse a plain open of a folder.
    if (Armed().noUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return next(folder, path, flags, mode);
}

void RaiseAtRename() {
    if (Armed().renameSignal != 0) {
        std::raise(Armed().renameSignal);
    }
}

// Calls `next` with `args` unless the armed fault makes this call fail.
template <typename Result, typename... Args>
Result Counted(const char* function, Result (*next)(Args...), Args... args) {
    // Proceed has already set errno, so the caller sees what a real failure looks like: -1 and the
    // error.
    if (!Proceed(function)) {
        return Result(-1);
    }
    return next(args...);
}

// Writes the armed half of the armed bytes over the armed file, while writes are left, before a
// read of the regular file `fd`.
void WriteBeforeReadOf(int fd) {
    Faults& faults = Armed();
    struct stat info {};
    // The cheap test of readsLeft comes first, so unarmed reads cost no extra status call. Reads
    // of pipes or sockets do not use up a turn.
    if (faults.readsLeft == 0 || UncountedStatus(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return;
    }
    // The turn is spent before the open below, so it is gone even if the file cannot be opened.
    --faults.readsLeft;
    // With 10 armed bytes, size is 5: write 0 puts bytes 0 to 4 at offset 0, write 1 puts bytes 5
    // to 9 at offset 5, and write 2 starts over. With 11 bytes the last one would never be
    // written.
    const int half = faults.writes % 2;
    const qsizetype size = faults.written.size() / 2;
    // This open and the pwrite after it pass through the wrappers below, so they count towards a
    // signal or failure armed at the same time.
    const int file = ::open(faults.writtenPath.c_str(), O_WRONLY | O_CLOEXEC);
    if (file < 0) {
        return;
    }
    std::ignore =
        ::pwrite(file, faults.written.constData() + half * size, std::size_t(size), half * size);
    // Each write stamps the file one second later than the write before, so two successive
    // versions never share a modification time.
    const timespec modified{1'000'000'000 + faults.writes, 0};
    const timespec times[2] = {modified, modified};
    ::futimens(file, times);
    ::close(file);
    ++faults.writes;
}

}  // namespace

extern "C" {

ssize_t read(int fd, void* data, size_t size) {
    // The lookup runs once, at the first call; later calls reuse the pointer. Every wrapper below
    // does the same.
    static const auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
    // Rewriting before the real read means that this very read may already return the new bytes.
    // Reads do not pass through Proceed, so no counted fault can hit them.
    WriteBeforeReadOf(fd);
    return next(fd, data, size);
}

int fsync(int fd) {
    static const auto next = Next<int (*)(int)>("fsync");
    return FlushUnlessFailing(next, fd, "fsync");
}

int fdatasync(int fd) {
    static const auto next = Next<int (*)(int)>("fdatasync");
    return FlushUnlessFailing(next, fd, "fdatasync");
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

int openat(int folder, const char* path, int flags, ...) {
    static const auto next = Next<OpenAtFunction>("openat");
    va_list args;
    va_start(args, flags);
    const int fd = OpenAt(next, folder, path, flags, args);
    va_end(args);
    return fd;
}

int openat64(int folder, const char* path, int flags, ...) {
    static const auto next = Next<OpenAtFunction>("openat64");
    va_list args;
    va_start(args, flags);
    const int fd = OpenAt(next, folder, path, flags, args);
    va_end(args);
    return fd;
}

int rename(const char* from, const char* to) {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    // This signal comes before the counting in Proceed, so a process killed here has neither
    // counted nor run the rename.
    RaiseAtRename();
    return Counted("rename", next, from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    RaiseAtRename();
    return Counted("renameat", next, fromFolder, from, toFolder, to);
}

ssize_t write(int fd, const void* data, size_t size) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return Counted("write", next, fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return Counted("pwrite", next, fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    // Both widths share one count: a pwrite followed by a pwrite64 reaches nth 2 of "pwrite".
    return Counted("pwrite", next, fd, data, size, offset);
}

int ftruncate(int fd, off_t length) {
    static const auto next = Next<int (*)(int, off_t)>("ftruncate");
    return Counted("ftruncate", next, fd, length);
}

int ftruncate64(int fd, off64_t length) {
    static const auto next = Next<int (*)(int, off64_t)>("ftruncate64");
    return Counted("ftruncate", next, fd, length);
}

int flock(int fd, int operation) {
    static const auto next = Next<int (*)(int, int)>("flock");
    return Counted("flock", next, fd, operation);
}

int fstat(int fd, struct stat* info) {
    static const auto next = Next<int (*)(int, struct stat*)>("fstat");
    return Counted("fstat", next, fd, info);
}

int fstat64(int fd, struct stat64* info) {
    static const auto next = Next<int (*)(int, struct stat64*)>("fstat64");
    return Counted("fstat", next, fd, info);
}

int fchown(int fd, uid_t owner, gid_t group) {
    static const auto next = Next<int (*)(int, uid_t, gid_t)>("fchown");
    return Counted("fchown", next, fd, owner, group);
}

int fchmod(int fd, mode_t mode) {
    static const auto next = Next<int (*)(int, mode_t)>("fchmod");
    return Counted("fchmod", next, fd, mode);
}

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
    static const auto next = Next<int (*)(int, const char*, const void*, size_t, int)>("fsetxattr");
    return Counted("fsetxattr", next, fd, name, value, size, flags);
}

int fremovexattr(int fd, const char* name) {
    static const auto next = Next<int (*)(int, const char*)>("fremovexattr");
    return Counted("fremovexattr", next, fd, name);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    static const auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    return Counted("linkat", next, fromFolder, from, toFolder, to, flags);
}

int unlinkat(int folder, const char* path, int flags) {
    static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
    return Counted("unlinkat", next, folder, path, flags);
}

}  // extern "C"

namespace fault {

// There is one slot for this fault, so a second object alive at the same time replaces the first
// one's target and error.
FailingFlush::FailingFlush(FlushTarget target, int error) {
    Armed().flushFails = true;
    Armed().flushTarget = target;
    Armed().flushError = error;
}

FailingFlush::~FailingFlush() {
    // Clearing the flag is enough, since FlushFails tests it before it gives any weight to the
    // target.
    Armed().flushFails = false;
}

FifoAtOpen::FifoAtOpen(const QByteArray& path) {
    Armed().fifoPath = path.toStdString();
}

FifoAtOpen::~FifoAtOpen() {
    // Needed when the path was never opened; after a swap the path is already empty.
    Armed().fifoPath.clear();
}

SignalAtRename::SignalAtRename(int signal) {
    Armed().renameSignal = signal;
}

SignalAtRename::~SignalAtRename() {
    Armed().renameSignal = 0;
}

SignalAtCall::SignalAtCall(int signal, std::string function, int nth) {
    // The whole slot is replaced, so the count starts again from zero and an earlier armed signal
    // is dropped.
    Armed().signalAt = CallFault{std::move(function), nth, 0, signal, this};
}

SignalAtCall::~SignalAtCall() {
    // A default CallFault has nth 0, which Hits takes as not armed.
    Armed().signalAt = CallFault{};
}

FailingCall::FailingCall(std::string function, int error, int nth) {
    // Failures are kept in a list, unlike the single signal, and the address of this object marks
    // which entry is its own.
    Armed().failing.push_back(CallFault{std::move(function), nth, 0, error, this});
}

FailingCall::~FailingCall() {
    // Removing by owner rather than from the end lets the objects be destroyed in any order
    // without disarming one another.
    std::erase_if(Armed().failing,
                  [this](const CallFault& failure) { return failure.owner == this; });
}

WriterBeforeRead::WriterBeforeRead(const QByteArray& path, const QByteArray& bytes, int times) {
    Armed().writtenPath = path.toStdString();
    Armed().written = bytes;
    Armed().readsLeft = times;
    // Starting from zero makes each new writer begin with the first half of its bytes.
    Armed().writes = 0;
}

WriterBeforeRead::~WriterBeforeRead() {
    // With no reads left WriteBeforeReadOf returns at once, so the stored path and bytes can stay.
    Armed().readsLeft = 0;
}

NoUnnamedFiles::NoUnnamedFiles() {
    Armed().noUnnamedFiles = true;
}

NoUnnamedFiles::~NoUnnamedFiles() {
    Armed().noUnnamedFiles = false;
}

}  // namespace fault
