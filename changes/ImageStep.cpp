#include "changes/ImageStep.h"

#include <algorithm>

ImageStep ImageStep::Between(const RomImage& before, const RomImage& after) {
    ImageStep step;
    std::size_t i = 0;
    while (i < kRomSize) {
        const auto [b, a] = std::mismatch(before.begin() + i, before.end(), after.begin() + i);
        i = static_cast<std::size_t>(b - before.begin());
        if (i == kRomSize) {
            break;
        }
        std::size_t end = i;
        while (end < kRomSize && before[end] != after[end]) {
            ++end;
        }
        step.runs_.push_back({i, {before.begin() + i, before.begin() + end},
                              {after.begin() + i, after.begin() + end}});
        i = end;
    }
    return step;
}

std::size_t ImageStep::KeptBytes() const {
    std::size_t bytes = 0;
    for (const Run& run : runs_) {
        bytes += run.before.size() + run.after.size();
    }
    return bytes;
}

void ImageStep::Undo(RomImage& image) const {
    for (const Run& run : runs_) {
        std::copy(run.before.begin(), run.before.end(), image.begin() + run.offset);
    }
}

void ImageStep::Redo(RomImage& image) const {
    for (const Run& run : runs_) {
        std::copy(run.after.begin(), run.after.end(), image.begin() + run.offset);
    }
}
