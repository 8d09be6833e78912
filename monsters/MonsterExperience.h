#pragma once

#include <cstdint>

// Field 21 encodes the experience a monster awards in one byte: factors below 0x80 are the
// amount itself, the others count sixteens in their low seven bits.

inline constexpr std::uint32_t kMaxExperience = 0x7F0;  // from the factor 0xFF

[[nodiscard]] constexpr std::uint32_t ExperienceFromFactor(std::uint8_t factor) {
    return factor < 0x80 ? factor : (factor & 0x7Fu) * 16;
}

// The factor of `amount`, or of the next lower amount that has one. Amounts below 0x80 take
// the direct form, so the factors 0x80 to 0x87 never come out.
[[nodiscard]] constexpr std::uint8_t FactorFromExperience(std::uint32_t amount) {
    if (amount < 0x80) {
        return static_cast<std::uint8_t>(amount);
    }
    if (amount >= kMaxExperience) {
        return 0xFF;
    }
    return static_cast<std::uint8_t>(0x80 + amount / 16);
}
