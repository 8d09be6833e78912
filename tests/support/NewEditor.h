#pragma once

#include "rom/RomImage.h"

#include <memory>
#include <type_traits>

// An editor of the working image `rom`, for tests and benchmarks that build every editor alike. The
// editors whose Reset Selection shows the value the file had when opened are handed `pristine` too.
template <class Editor>
[[nodiscard]] std::unique_ptr<Editor> NewEditor(RomImage& rom, const RomImage& pristine) {
    if constexpr (std::is_constructible_v<Editor, RomImage&, const RomImage&>) {
        return std::make_unique<Editor>(rom, pristine);
    } else {
        return std::make_unique<Editor>(rom);
    }
}
