#pragma once

#include "rom/RomImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One change to the working image, kept as the runs of bytes it changed, each with its bytes
// before and after: undoing writes the old bytes back, redoing the new ones. A step costs only
// the bytes it changed, so a long history stays small.

struct ChangedRun {
    std::size_t offset = 0;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;  // as long as `before`
};

class ImageStep {
public:
    // The bytes in which `after` differs from `before`.
    ImageStep(const RomImage& before, const RomImage& after);

    // Writes the bytes as they were before the step, or as the step left them.
    void Undo(RomImage& image) const;
    void Redo(RomImage& image) const;

    // No byte changed: such a step need not be kept.
    [[nodiscard]] bool Empty() const { return runs_.empty(); }
    [[nodiscard]] const std::vector<ChangedRun>& Runs() const { return runs_; }

private:
    std::vector<ChangedRun> runs_;  // in ascending order, never adjacent
};
