#pragma once

#include "rom/RomImage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Fills a whole image from a fuzz input, repeated as often as it takes. The input starts at
// offset `start` and wraps round to offset 0 after the image's last byte. An empty input gives a
// zero image.

// `count` bytes of the endless repetition of the input, from its byte `phase` on.
inline void FillRepeating(std::uint8_t* out, std::size_t count, const std::uint8_t* data,
                          std::size_t size, std::size_t phase) {
    std::size_t filled = 0;
    while (filled < count && filled < size) {
        const std::size_t from = (phase + filled) % size;
        const std::size_t n = std::min({size - from, count - filled, size - filled});
        std::memcpy(out + filled, data + from, n);
        filled += n;
    }
    // Whole periods are in place; copying them onto their own continuation keeps the period.
    while (filled < count) {
        const std::size_t n = std::min(filled, count - filled);
        std::memcpy(out + filled, out, n);
        filled += n;
    }
}

inline void FillImageFromInput(RomImage& image, const std::uint8_t* data, std::size_t size,
                               std::size_t start) {
    if (size == 0) {
        image.fill(0);
        return;
    }
    const std::size_t tail = kRomSize - start;
    FillRepeating(image.data() + start, tail, data, size, 0);
    FillRepeating(image.data(), start, data, size, tail % size);
}
