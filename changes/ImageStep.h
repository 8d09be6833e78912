#pragma once

#include "rom/RomStore.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes one change of an image changed: each run of changed bytes with its offset, its old
// and its new bytes.
class ImageStep {
public:
    struct Run {
        std::size_t offset = 0;
        std::vector<std::uint8_t> before;
        std::vector<std::uint8_t> after;
    };

    [[nodiscard]] static ImageStep Between(const RomImage& before, const RomImage& after);

    [[nodiscard]] bool Empty() const { return runs_.empty(); }
    [[nodiscard]] const std::vector<Run>& Runs() const { return runs_; }
    [[nodiscard]] std::size_t KeptBytes() const;
    void Undo(RomImage& image) const;
    void Redo(RomImage& image) const;

private:
    std::vector<Run> runs_;
};
