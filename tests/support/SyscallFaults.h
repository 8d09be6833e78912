#pragma once

#include <QByteArray>

#include <string>

// Faults injected into the C library's calls. The calls are interposed for the whole test
// program, as an LD_PRELOAD shim would, and pass straight through while no fault is armed. Each
// fault is armed while its object lives.
namespace fault {

enum class FlushTarget { File, Folder };

// fsync and fdatasync fail with `error` on regular files, or on folders.
class FailingFlush {
public:
    FailingFlush(FlushTarget target, int error);
    ~FailingFlush();
    FailingFlush(const FailingFlush&) = delete;
    FailingFlush& operator=(const FailingFlush&) = delete;
};

// The next open of `path` finds a FIFO there: the file is swapped for one just before the open.
class FifoAtOpen {
public:
    explicit FifoAtOpen(const QByteArray& path);
    ~FifoAtOpen();
    FifoAtOpen(const FifoAtOpen&) = delete;
    FifoAtOpen& operator=(const FifoAtOpen&) = delete;
};

// A rename first raises `signal` in the renaming process: SIGKILL ends it before the rename,
// SIGSTOP holds it there until it is continued.
class SignalAtRename {
public:
    explicit SignalAtRename(int signal);
    ~SignalAtRename();
    SignalAtRename(const SignalAtRename&) = delete;
    SignalAtRename& operator=(const SignalAtRename&) = delete;
};

// The file calls below are counted while a fault of this kind is armed: open, openat, write,
// pwrite, ftruncate, fsync, fdatasync, flock, fstat, fchown, fchmod, fsetxattr, fremovexattr,
// linkat, rename, renameat, unlinkat (a 64-bit variant counts as its plain name).

// The `nth` call (from 1) of `function`, or of any counted call when `function` is empty, first
// raises `signal` in the calling process: SIGSTOP holds the process before that call.
class SignalAtCall {
public:
    SignalAtCall(int signal, std::string function, int nth);
    ~SignalAtCall();
    SignalAtCall(const SignalAtCall&) = delete;
    SignalAtCall& operator=(const SignalAtCall&) = delete;
};

// The `nth` call (from 1) of `function` fails with `error` without running; the others run.
// Several may be armed at once, each counting its own function's calls.
class FailingCall {
public:
    FailingCall(std::string function, int error, int nth);
    ~FailingCall();
    FailingCall(const FailingCall&) = delete;
    FailingCall& operator=(const FailingCall&) = delete;
};

// Another program rewriting the file at `path` in place while it is read: before each of the
// first `times` reads of a regular file, half of `bytes` (the first half, then the second, by
// turns) is written over it, and the file given a modification time of its own, so that the change
// shows whatever the clock's granularity.
class WriterBeforeRead {
public:
    WriterBeforeRead(const QByteArray& path, const QByteArray& bytes, int times);
    ~WriterBeforeRead();
    WriterBeforeRead(const WriterBeforeRead&) = delete;
    WriterBeforeRead& operator=(const WriterBeforeRead&) = delete;
};

// Opening an unnamed file (O_TMPFILE) fails with EOPNOTSUPP, as on a file system without them.
class NoUnnamedFiles {
public:
    NoUnnamedFiles();
    ~NoUnnamedFiles();
    NoUnnamedFiles(const NoUnnamedFiles&) = delete;
    NoUnnamedFiles& operator=(const NoUnnamedFiles&) = delete;
};

}  // namespace fault
