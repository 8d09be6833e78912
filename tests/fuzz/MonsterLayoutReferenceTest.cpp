/*
 * Pins where layoutref::Position puts a field, or that it gives none. With 0x05 a field sits at
 * its own number; with 0x0F field 11 has no position and later ones move down by one. The result
 * stays below the first argument, so with 12 there, field 12 gives none under 0x05 but 11 under
 * 0x0F.
 */
#include "fuzz/MonsterLayoutReference.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(MonsterLayoutReferenceTest, FullLayoutKeepsEveryFieldAtItsNumber) {
    EXPECT_EQ(layoutref::Position(12, 0x05, 11), 11);
    EXPECT_EQ(layoutref::Position(12, 0x05, 12), std::nullopt);
    EXPECT_EQ(layoutref::Position(31, 0x05, 30), 30);
}

TEST(MonsterLayoutReferenceTest, ShortLayoutDropsDefenseAndMovesLaterFieldsDown) {
    EXPECT_EQ(layoutref::Position(12, 0x0F, 10), 10);
    EXPECT_EQ(layoutref::Position(12, 0x0F, 11), std::nullopt);
    EXPECT_EQ(layoutref::Position(12, 0x0F, 12), 11);
    EXPECT_EQ(layoutref::Position(31, 0x0F, 30), 29);
    EXPECT_EQ(layoutref::Position(25, 0x0F, 25), 24);
}

TEST(MonsterLayoutReferenceTest, ShortRecordsEndBeforeField10) {
    EXPECT_EQ(layoutref::Position(5, 0x0F, 4), 4);
    EXPECT_EQ(layoutref::Position(5, 0x0F, 5), std::nullopt);
    EXPECT_EQ(layoutref::Position(10, 0x0F, 11), std::nullopt);
}

}  // namespace
