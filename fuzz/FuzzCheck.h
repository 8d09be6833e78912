#pragma once

#include <cstdio>
#include <cstdlib>

// A property every input must keep. A violation aborts, so libFuzzer saves the input as a crash
// and a corpus replay ends with a failure.
#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : FuzzCheckFailed(#condition, __FILE__, __LINE__))

[[noreturn]] inline void FuzzCheckFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property violated: %s\n", file, line, condition);
    std::abort();
}
