#pragma once

#include "changes/ImageStep.h"

#include <cstddef>

namespace fixture {

// The bytes `step` changed, told from its runs.
[[nodiscard]] inline std::size_t ChangedBytes(const ImageStep& step) {
    std::size_t count = 0;
    for (const ChangedRun& run : step.Runs()) {
        count += run.before.size();
    }
    return count;
}

}  // namespace fixture
