/*
 * Finds each unbroken stretch of bytes in which two images differ, keeps its contents from both,
 * and later copies one side or the other over an image. Bytes outside the runs are left alone, so
 * Undo and Redo restore a whole image only when the one given already agrees there.
 */
#include "changes/ImageStep.h"

#include <algorithm>
#include <cstring>

namespace {

// The first offset from `from` where the images differ (`equal` false) or agree (true); kRomSize
// when there is none. Equal stretches are skipped a block at a time.
std::size_t NextWhere(const RomImage& a, const RomImage& b, std::size_t from, bool equal) {
    constexpr std::size_t kBlock = 64;
    std::size_t i = from;
    // Only the search for a difference can skip whole blocks, since one unequal block says nothing
    // about where its bytes agree again. With the first difference at offset 70, block 0 is
    // skipped and the loop below walks from 64 to 70.
    if (!equal) {
        while (i + kBlock <= kRomSize && std::memcmp(&a[i], &b[i], kBlock) == 0) {
            i += kBlock;
        }
    }
    while (i < kRomSize && (a[i] == b[i]) != equal) {
        ++i;
    }
    return i;
}

}  // namespace

ImageStep::ImageStep(const RomImage& before, const RomImage& after) {
    std::size_t i = NextWhere(before, after, 0, false);
    while (i < kRomSize) {
        const std::size_t end = NextWhere(before, after, i, true);
        runs_.push_back({i,
                         {before.begin() + static_cast<std::ptrdiff_t>(i),
                          before.begin() + static_cast<std::ptrdiff_t>(end)},
                         {after.begin() + static_cast<std::ptrdiff_t>(i),
                          after.begin() + static_cast<std::ptrdiff_t>(end)}});
        i = NextWhere(before, after, end, false);
    }
}

void ImageStep::Undo(RomImage& image) const {
    for (const ChangedRun& run : runs_) {
        std::copy(run.before.begin(), run.before.end(),
                  image.begin() + static_cast<std::ptrdiff_t>(run.offset));
    }
}

void ImageStep::Redo(RomImage& image) const {
    for (const ChangedRun& run : runs_) {
        std::copy(run.after.begin(), run.after.end(),
                  image.begin() + static_cast<std::ptrdiff_t>(run.offset));
    }
}
