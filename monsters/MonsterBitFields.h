#pragma once

#include <cstdint>

// The named bits packed into three monster record fields. Every setter leaves the other bits of
// the byte as they were.

// Field 12: the level needed to hurt the monster in bits 0 to 4, the Poison ailment in bit 7;
// bits 5 and 6 are unnamed.
inline constexpr std::uint8_t kLevelComponentMask = 0x1F;
inline constexpr std::uint8_t kPoisonBit = 0x80;

// Field 18: the Paralysis, Stone and Curse ailments; bits 3 to 7 are unnamed.
inline constexpr std::uint8_t kParalysisBit = 0x01;
inline constexpr std::uint8_t kStoneBit = 0x02;
inline constexpr std::uint8_t kCurseBit = 0x04;

// Field 20: the four elemental resistances, then the gold drop index in bits 4 to 7.
inline constexpr std::uint8_t kEarthBit = 0x01;
inline constexpr std::uint8_t kFireBit = 0x02;
inline constexpr std::uint8_t kWaterBit = 0x04;
inline constexpr std::uint8_t kThunderBit = 0x08;
inline constexpr std::uint8_t kResistanceMask = 0x0F;

[[nodiscard]] constexpr std::uint8_t LevelComponent(std::uint8_t field12) {
    return field12 & kLevelComponentMask;
}

// Only the low five bits of `level` are used, so bits 5 to 7 of the field always survive.
[[nodiscard]] constexpr std::uint8_t WithLevelComponent(std::uint8_t field12, std::uint8_t level) {
    return static_cast<std::uint8_t>((level & kLevelComponentMask) |
                                     (field12 & ~kLevelComponentMask));
}

[[nodiscard]] constexpr bool IsBitSet(std::uint8_t value, std::uint8_t bit) {
    return (value & bit) != 0;
}

[[nodiscard]] constexpr std::uint8_t WithBit(std::uint8_t value, std::uint8_t bit, bool set) {
    return static_cast<std::uint8_t>(set ? value | bit : value & ~bit);
}

[[nodiscard]] constexpr std::uint8_t GoldDropIndex(std::uint8_t field20) {
    return field20 >> 4;
}

// Field 20 from its resistance bits and a gold drop index of 0 to 15.
[[nodiscard]] constexpr std::uint8_t ComposeField20(std::uint8_t resistances,
                                                    std::uint8_t goldDropIndex) {
    return static_cast<std::uint8_t>((resistances & kResistanceMask) |
                                     ((goldDropIndex & 0x0F) << 4));
}
