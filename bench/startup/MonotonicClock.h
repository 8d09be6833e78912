#pragma once

#include <ctime>

// The monotonic clock in nanoseconds: one clock for the whole machine, so that a moment read in
// one process can be subtracted from a moment read in another.
inline long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}
