#include "monsters/MonsterExperience.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

// The amount a factor stands for: below 0x80 the factor itself, above it sixteens.
int Decoded(int factor) {
    return factor < 128 ? factor : (factor - 128) * 16;
}

TEST(MonsterExperienceTest, KnownConversions) {
    const std::pair<std::uint8_t, std::uint32_t> fromFactor[] = {
        {0x00, 0}, {0x7F, 127}, {0x80, 0}, {0x81, 16}, {0x88, 128}, {0xFF, 2032},
    };
    for (const auto& [factor, amount] : fromFactor) {
        EXPECT_EQ(ExperienceFromFactor(factor), amount) << int(factor);
    }
    const std::pair<std::uint32_t, std::uint8_t> fromAmount[] = {
        {0, 0x00},    {112, 0x70},  {127, 0x7F},  {128, 0x88},  {129, 0x88},
        {2016, 0xFE}, {2031, 0xFE}, {2032, 0xFF}, {5000, 0xFF}, {0xFFFFFFFF, 0xFF},
    };
    for (const auto& [amount, factor] : fromAmount) {
        EXPECT_EQ(FactorFromExperience(amount), factor) << amount;
    }
}

TEST(MonsterExperienceTest, EveryFactorDecodes) {
    for (int factor = 0; factor < 256; ++factor) {
        ASSERT_EQ(ExperienceFromFactor(factor), std::uint32_t(Decoded(factor))) << factor;
    }
}

TEST(MonsterExperienceTest, EveryAmountEncodesToTheNearestLowerEncodable) {
    for (std::uint32_t amount = 0; amount <= 0x1000; ++amount) {
        // The factor of the largest amount not above this one; the lowest such factor, so
        // the direct form wins where two factors stand for the same amount.
        int expected = 0;
        for (int factor = 0; factor < 256; ++factor) {
            if (Decoded(factor) <= int(amount) && Decoded(factor) > Decoded(expected)) {
                expected = factor;
            }
        }
        ASSERT_EQ(FactorFromExperience(amount), expected) << amount;
    }
}

TEST(MonsterExperienceTest, OnlyFactors80To87DoNotComeBack) {
    for (int factor = 0; factor < 256; ++factor) {
        const std::uint8_t back = FactorFromExperience(ExperienceFromFactor(factor));
        if (factor >= 0x80 && factor <= 0x87) {
            EXPECT_EQ(back, (factor - 0x80) * 16) << factor;
        } else {
            EXPECT_EQ(back, factor) << factor;
        }
    }
}

}  // namespace
