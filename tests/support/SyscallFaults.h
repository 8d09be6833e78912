#pragma once

#include <QByteArray>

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

}  // namespace fault
