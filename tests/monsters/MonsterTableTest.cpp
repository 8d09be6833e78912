/*
 * Checks three lookups on monster data: where a record's pointer lies and which image offset it
 * gives, how long each record is, and which fields a record of a given length holds. The first
 * builds its own small images, the second compares the length table with checksums and samples,
 * and the third compares bit sets of fields. The tests share no state.
 */
#include "monsters/MonsterTable.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace {

// The slot is 0x1AC10 plus twice the index, and the offset is the little-endian pointer plus
// 0x10010. Index 128 reads 0x34, 0x12 at 0x1AD10, giving 0x1234 and offset 0x11244.
TEST(MonsterPointerTest, PointerAndOffsetAtTheEnds) {
    struct Case {
        int index;
        std::size_t slot;  // where the pointer's low byte lies
        std::uint8_t low;
        std::uint8_t high;
        std::uint16_t pointer;
        std::uint32_t offset;
    };
    const Case cases[] = {
        {0, 0x1AC10, 0x10, 0xAE, 0xAE10, 0x1AE20},   {0, 0x1AC10, 0x00, 0x00, 0x0000, 0x10010},
        {0, 0x1AC10, 0xFF, 0xFF, 0xFFFF, 0x2000F},   {255, 0x1AE0E, 0x00, 0x00, 0x0000, 0x10010},
        {255, 0x1AE0E, 0xFF, 0xFF, 0xFFFF, 0x2000F}, {128, 0x1AD10, 0x34, 0x12, 0x1234, 0x11244},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        RomImage image{};
        // A non-zero filler makes a read from a wrong slot show up, even where the expected
        // pointer is 0x0000.
        image.fill(0x77);
        image[c.slot] = c.low;
        image[c.slot + 1] = c.high;
        const auto index = static_cast<MonsterIndex>(c.index);
        EXPECT_EQ(MonsterPointer(image, index), c.pointer);
        EXPECT_EQ(ReadMonsterRecord(image, index).Offset(), c.offset);
    }
}

TEST(MonsterRecordLengthTest, MatchesTheGameTable) {
    // Checksums of the whole table, so that a wrong or swapped entry shows.
    int sum = 0;
    // Weighting by index catches swaps that the plain sum misses: exchanging the 5 at index 0 with
    // the 15 at index 4 lowers this sum by 40.
    long weightedSum = 0;
    int longest = 0;
    for (int index = 0; index < kMonsterCount; ++index) {
        const int length = MonsterRecordLength(static_cast<MonsterIndex>(index));
        EXPECT_GE(length, 5) << index;
        EXPECT_LE(length, 31) << index;
        sum += length;
        weightedSum += long{index} * length;
        if (length == 31) {
            longest = index;
        }
    }
    EXPECT_EQ(sum, 4526);
    EXPECT_EQ(weightedSum, 593815);
    EXPECT_EQ(longest, 23);

    const std::pair<int, int> samples[] = {{0, 5},   {4, 15},   {17, 26},  {23, 31},  {63, 21},
                                           {75, 29}, {100, 27}, {143, 15}, {188, 16}, {208, 28},
                                           {222, 8}, {249, 22}, {254, 10}, {255, 5}};
    for (const auto& [index, length] : samples) {
        EXPECT_EQ(MonsterRecordLength(static_cast<MonsterIndex>(index)), length) << index;
    }
}

using FieldSet = std::bitset<kMonsterFieldCount>;

// Both ends of a range are included, so {0, 4} sets five bits.
FieldSet Fields(std::initializer_list<std::pair<int, int>> ranges) {
    FieldSet set;
    for (const auto& [first, last] : ranges) {
        for (int field = first; field <= last; ++field) {
            set.set(field);
        }
    }
    return set;
}

TEST(FieldPresentTest, FollowsLengthAndLayout) {
    struct Case {
        int length;
        std::uint8_t field10;
        FieldSet present;
    };
    // With 0x0F in field 10, field 11 is skipped and later fields move up: length 12 holds fields
    // 0 to 10 and 12. Length 11 ends before the gap, so both values give the same set.
    const Case cases[] = {
        {5, 0x05, Fields({{0, 4}})},   {5, 0x0F, Fields({{0, 4}})},
        {10, 0x05, Fields({{0, 9}})},  {10, 0x0F, Fields({{0, 9}})},
        {11, 0x05, Fields({{0, 10}})}, {11, 0x0F, Fields({{0, 10}})},
        {12, 0x05, Fields({{0, 11}})}, {12, 0x0F, Fields({{0, 10}, {12, 12}})},
        {25, 0x05, Fields({{0, 24}})}, {25, 0x0F, Fields({{0, 10}, {12, 25}})},
        {31, 0x05, Fields({{0, 30}})}, {31, 0x0F, Fields({{0, 10}, {12, 30}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "length " << c.length << ", field 10 = " << int(c.field10));
        MonsterValues values{};
        values[10] = c.field10;
        FieldSet present;
        for (int field = 0; field < kMonsterFieldCount; ++field) {
            present[field] = FieldPresent(c.length, values, field);
        }
        EXPECT_EQ(present, c.present);
        EXPECT_FALSE(FieldPresent(c.length, values, -1));
        EXPECT_FALSE(FieldPresent(c.length, values, kMonsterFieldCount));
    }
}

}  // namespace
