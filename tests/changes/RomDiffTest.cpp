/*
 * Checks the comparison of two ROM images. A change inside a known field is reported with its
 * table, entry, field and both values, and a change elsewhere as a range of offsets. The tests
 * alter chosen bytes of a fixture image and look at the difference itself or at its text.
 */
#include "changes/RomDiff.h"
#include "tests/changes/TableFixture.h"
#include "tests/support/MonsterFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(RomDiffTest, NamesTheMonsterFieldAndBothValues) {
    const RomImage before = fixture::LaidOutImage();
    RomImage after = before;
    const std::size_t hp = fixture::RecordOffsetIn(before, 80) + 8;
    after[hp] = 0x14;
    // Both images get a known value at the same offset, so the text does not depend on the
    // fixture. It shows hexadecimal without leading zeros: 0x0A is "A".
    RomImage withA = before;
    withA[hp] = 0x0A;
    const RomDifference difference = DiffRoms(withA, after);
    EXPECT_EQ(DiffText(difference), "Monsters, (80) Blue Slime, HP: A -> 14\n");
}

TEST(RomDiffTest, ListsFieldsByTableThenOtherBytesAsRanges) {
    const RomImage before = fixture::LaidOutImage();
    RomImage after = before;
    after[0x34BD1] ^= 0xFF;  // Armor, Tanned Hide, Defense
    after[0x34BF3] ^= 0xFF;  // the gold drop's second byte: no editor field
    // Four neighbouring bytes must join into one range whose last offset is included; a single
    // byte is printed as one offset.
    for (std::size_t i = 0x100; i < 0x104; ++i) {
        after[i] ^= 0x01;
    }
    after[0x21E64 + 3] = 0x77;  // Leaf - Items, Slot #2 Price, high byte
    const RomDifference difference = DiffRoms(before, after);
    ASSERT_EQ(difference.fields.size(), 2u);
    EXPECT_EQ(difference.fields[0].table, "Armor");
    EXPECT_EQ(difference.fields[0].entry, "Tanned Hide");
    EXPECT_EQ(difference.fields[1].field, "Slot #2 Price");
    // Only the high byte was changed, but the field reports the whole little-endian price, with
    // the low byte taken from the old image.
    EXPECT_EQ(*difference.fields[1].after, (0x77u << 8) | before[0x21E64 + 2]);
    ASSERT_EQ(difference.otherBytes.size(), 2u);
    EXPECT_EQ(difference.otherBytes[0].first, 0x100u);
    EXPECT_EQ(difference.otherBytes[0].last, 0x103u);
    EXPECT_EQ(difference.otherBytes[1].first, 0x34BF3u);
    EXPECT_TRUE(DiffText(difference).endsWith("Other bytes, 100-103\nOther bytes, 34BF3\n"));
}

TEST(RomDiffTest, ALayoutChangeShowsFieldsComingAndGoing) {
    const RomImage before = fixture::LaidOutImage();
    RomImage after = before;
    // The layout byte decides which fields the record has. A field found in only one of the images
    // shows "-" for the other, so both directions must appear.
    after[0x1AEB4 + 10] = 0x0F;  // monster 16, from full layout to short
    const QByteArray text = DiffText(DiffRoms(before, after));
    EXPECT_TRUE(text.contains(", Unknown 8: "));
    EXPECT_TRUE(text.contains(", Defense: ")) << text.toStdString();
    EXPECT_TRUE(text.contains(" -> -\n"));
    EXPECT_TRUE(text.contains(", Unknown 21: - -> "));
}

TEST(RomDiffTest, IdenticalImagesHaveNoDifference) {
    const RomImage image = fixture::HostileImage();
    EXPECT_TRUE(DiffRoms(image, image).Empty());
}

}  // namespace
