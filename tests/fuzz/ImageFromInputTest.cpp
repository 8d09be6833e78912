#include "fuzz/ImageFromInput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

TEST(ImageFromInputTest, RepeatsTheInputFromTheStartAndWrapsRound) {
    const std::uint8_t input[] = {1, 2, 3};
    const auto image = std::make_unique<RomImage>();
    FillImageFromInput(*image, input, 3, kRomSize - 4);
    EXPECT_EQ((*image)[kRomSize - 4], 1);
    EXPECT_EQ((*image)[kRomSize - 3], 2);
    EXPECT_EQ((*image)[kRomSize - 2], 3);
    EXPECT_EQ((*image)[kRomSize - 1], 1);
    EXPECT_EQ((*image)[0], 2);
    EXPECT_EQ((*image)[1], 3);
    EXPECT_EQ((*image)[2], 1);
    // Offset 99999 lies 4 + 99999 = 100003 bytes after the start, one more than a multiple of 3.
    EXPECT_EQ((*image)[99999], 2);
    // The last byte filled lies 0x6000F = 3 * 131077 bytes after the start.
    EXPECT_EQ((*image)[kRomSize - 5], 1);
}

TEST(ImageFromInputTest, EmptyInputGivesZeroes) {
    const auto image = std::make_unique<RomImage>();
    image->fill(0xAA);
    FillImageFromInput(*image, nullptr, 0, 0);
    EXPECT_EQ((*image)[0], 0);
    EXPECT_EQ((*image)[kRomSize - 1], 0);
}

}  // namespace
