#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A whole ROM file in memory, and its 16-bit values.

inline constexpr std::size_t kRomSize = 0x60010;  // 16-byte iNES header + cartridge contents

using RomImage = std::array<std::uint8_t, kRomSize>;

// 16-bit values in the image are stored low byte first, at any offset.
[[nodiscard]] inline std::uint16_t ReadLe16(const RomImage& image, std::size_t offset) {
    return static_cast<std::uint16_t>(image[offset] | (image[offset + 1] << 8));
}

inline void WriteLe16(RomImage& image, std::size_t offset, std::uint16_t value) {
    image[offset] = static_cast<std::uint8_t>(value & 0xFF);
    image[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}
