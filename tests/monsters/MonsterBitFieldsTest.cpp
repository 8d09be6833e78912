/*
 * Checks the helpers that pack several values into one monster record byte: a five-bit level
 * beside a flag, single flag bits, and a nibble of resistances beside a gold drop index. Worked
 * examples come first; the later tests run through the 256 byte values and compare the helpers
 * with plain arithmetic, so one that disturbs neighbouring bits fails.
 */
#include "monsters/MonsterBitFields.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(MonsterBitFieldsTest, KnownValues) {
    // 0xC5 keeps its top three bits, 0xC0, and takes 0x1F below them, which gives 0xDF.
    EXPECT_EQ(WithLevelComponent(0xC5, 0x1F), 0xDF);
    EXPECT_EQ(WithBit(0xDF, kPoisonBit, false), 0x5F);
    EXPECT_EQ(WithBit(0x1C, kPoisonBit, true), 0x9C);
    EXPECT_EQ(LevelComponent(0x9C), 0x1C);
    EXPECT_TRUE(IsBitSet(0x9C, kPoisonBit));

    EXPECT_TRUE(IsBitSet(0xA5, kEarthBit));
    EXPECT_FALSE(IsBitSet(0xA5, kFireBit));
    EXPECT_TRUE(IsBitSet(0xA5, kWaterBit));
    EXPECT_FALSE(IsBitSet(0xA5, kThunderBit));
    EXPECT_EQ(GoldDropIndex(0xA5), 10);
    // Earth, Water and Thunder are 1 + 4 + 8 = 0xD in the low nibble; index 10 is 0xA in the high
    // one.
    EXPECT_EQ(ComposeField20(kEarthBit | kWaterBit | kThunderBit, 10), 0xAD);
    EXPECT_EQ(ComposeField20(0, 0), 0x00);
    EXPECT_EQ(ComposeField20(0x0F, 15), 0xFF);

    EXPECT_TRUE(IsBitSet(0x05, kParalysisBit));
    EXPECT_FALSE(IsBitSet(0x05, kStoneBit));
    EXPECT_TRUE(IsBitSet(0x05, kCurseBit));
    EXPECT_EQ(WithBit(0x05, kStoneBit, true), 0x07);
}

TEST(MonsterBitFieldsTest, SettingTheLevelKeepsBitsFiveToSeven) {
    for (int value = 0; value < 256; ++value) {
        for (int level = 0; level < 256; ++level) {
            const std::uint8_t result = WithLevelComponent(value, level);
            ASSERT_EQ(result & 0xE0, value & 0xE0) << value << " " << level;
            // A level past 31 loses its upper bits instead of spilling into bits 5 to 7: 37 goes
            // in as 5.
            ASSERT_EQ(result & 0x1F, level % 32) << value << " " << level;
        }
    }
}

TEST(MonsterBitFieldsTest, EachFlagChangesOnlyItsOwnBit) {
    struct Flag {
        const char* name;
        std::uint8_t bit;
        int bitNumber;
    };
    // Bit numbers repeat because the flags live in different bytes: Paralysis is bit 0 of field
    // 18, Earth bit 0 of field 20.
    const Flag flags[] = {
        {"Poison", kPoisonBit, 7}, {"Paralysis", kParalysisBit, 0}, {"Stone", kStoneBit, 1},
        {"Curse", kCurseBit, 2},   {"Earth", kEarthBit, 0},         {"Fire", kFireBit, 1},
        {"Water", kWaterBit, 2},   {"Thunder", kThunderBit, 3},
    };
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.name);
        const int mask = 1 << flag.bitNumber;
        for (int value = 0; value < 256; ++value) {
            ASSERT_EQ(IsBitSet(value, flag.bit), (value & mask) != 0) << value;
            ASSERT_EQ(WithBit(value, flag.bit, true), value | mask) << value;
            ASSERT_EQ(WithBit(value, flag.bit, false), value & ~mask) << value;
        }
    }
}

TEST(MonsterBitFieldsTest, Field20SplitsAndComposesBack) {
    for (int value = 0; value < 256; ++value) {
        ASSERT_EQ(GoldDropIndex(value), value / 16) << value;
        ASSERT_EQ(ComposeField20(value % 16, value / 16), value) << value;
    }
}

}  // namespace
