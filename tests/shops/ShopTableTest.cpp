/*
 * Checks the step between a shop's bytes in the image and a ShopRecord of four item bytes and four
 * 16-bit prices. Reads start from bytes placed by hand; writes are judged by comparing images
 * before and after, so stray writes are found too. Both functions take the slot offset, from which
 * the place of the prices follows, and both must refuse an offset that belongs to no listed shop.
 */
#include "shops/ShopList.h"
#include "shops/ShopTable.h"
#include "tests/support/RomFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t kAreaFirst = 0x21DB4;
// Inclusive: the prices of "Sahara - Items" start at 0x21EB4, and their eighth byte is this one.
constexpr std::size_t kAreaLast = 0x21EBB;
constexpr std::uint32_t kLeafItems = 0x21E38;

// A patterned image whose shop area holds 0xEE, a value the test record never uses, so that
// every byte a write reaches shows up as changed.
RomImage ImageWithBlankShopArea() {
    RomImage image = fixture::PatternedImage();
    // The end of std::fill is exclusive, so the last byte of the area needs the + 1.
    std::fill(image.begin() + kAreaFirst, image.begin() + kAreaLast + 1, 0xEE);
    return image;
}

// Bytes 04 48 49 FF; prices 34 12, FF 00, FF FF, 00 00.
constexpr ShopRecord kRecord{{0x04, 0x48, 0x49, 0xFF}, {0x1234, 0x00FF, 0xFFFF, 0x0000}};

// Lists consecutive offsets in rising order: 0x21E38 with a count of 4 gives 0x21E38 to 0x21E3B.
std::vector<std::size_t> Range(std::size_t first, std::size_t count) {
    std::vector<std::size_t> offsets(count);
    for (std::size_t i = 0; i < count; ++i) {
        offsets[i] = first + i;
    }
    return offsets;
}

TEST(ShopTableTest, ReadsSlotBytesAndPricesLowByteFirst) {
    RomImage image = ImageWithBlankShopArea();
    const std::uint8_t slotBytes[] = {0x04, 0x48, 0x49, 0x1D};
    const std::uint8_t priceBytes[] = {0x34, 0x12, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0x00};
    std::copy(std::begin(slotBytes), std::end(slotBytes), image.begin() + 0x21E38);
    std::copy(std::begin(priceBytes), std::end(priceBytes), image.begin() + 0x21E64);

    const ShopRecord expected{{0x04, 0x48, 0x49, 0x1D}, {0x1234, 0x00FF, 0xFFFF, 0x0000}};
    // ReadShop returns an optional, and an empty one does not equal a record, so this fails on a
    // refused read too.
    EXPECT_EQ(ReadShop(image, kLeafItems), expected);
}

TEST(ShopTableTest, EmptySlotStillHasItsPriceRead) {
    RomImage image = ImageWithBlankShopArea();
    // Slot 3 is two bytes past the slot offset 0x21E5C. Its price is four bytes past 0x21EAC, at
    // 0x21EB0.
    image[0x21E5E] = 0xFF;  // "Shyron - Items", slot 3
    image[0x21EB0] = 0xCD;
    image[0x21EB1] = 0xAB;

    const std::optional<ShopRecord> record = ReadShop(image, 0x21E5C);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->items[2], 0xFF);
    // A slot byte of 0xFF does not make the price zero: the bytes CD AB still have to come back as
    // 0xABCD.
    EXPECT_EQ(record->prices[2], 0xABCD);
}

TEST(ShopTableTest, WritesSlotBytesAndPricesLowByteFirst) {
    RomImage image = ImageWithBlankShopArea();
    ASSERT_TRUE(WriteShop(image, kLeafItems, kRecord));

    const std::vector<std::uint8_t> slotBytes(image.begin() + 0x21E38, image.begin() + 0x21E3C);
    const std::vector<std::uint8_t> priceBytes(image.begin() + 0x21E64, image.begin() + 0x21E6C);
    EXPECT_EQ(slotBytes, (std::vector<std::uint8_t>{0x04, 0x48, 0x49, 0xFF}));
    EXPECT_EQ(priceBytes,
              (std::vector<std::uint8_t>{0x34, 0x12, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0x00}));
}

TEST(ShopTableTest, WriteChangesExactlyTheShopsTwelveBytes) {
    struct Case {
        const char* label;
        std::uint32_t slotOffset;
        std::size_t priceOffset;
    };
    const Case cases[] = {
        {"Leaf - Items", 0x21E38, 0x21E64},
        {"Shyron - Items", 0x21E5C, 0x21EAC},
        {"Sahara - Items", 0x21E60, 0x21EB4},  // its fourth price ends the area at 0x21EBB
        {"Leaf - Armor", 0x21DB4, 0x21DE0},    // armor position 2 follows at 0x21DBC
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const RomImage before = ImageWithBlankShopArea();
        RomImage after = before;
        ASSERT_TRUE(WriteShop(after, c.slotOffset, kRecord));

        std::vector<std::size_t> expected = Range(c.slotOffset, 4);
        const std::vector<std::size_t> prices = Range(c.priceOffset, 8);
        // Vectors compare in order. Slot bytes come first because they lie below the prices in
        // each of these shops.
        expected.insert(expected.end(), prices.begin(), prices.end());
        EXPECT_EQ(fixture::ChangedOffsets(before, after), expected);
    }
}

TEST(ShopTableTest, SaharaFourthPriceIsTheLastTwoBytesOfTheArea) {
    RomImage image = ImageWithBlankShopArea();
    ShopRecord record = kRecord;
    // The two bytes differ, so a swapped order would show: EF goes to 0x21EBA and BE to 0x21EBB.
    record.prices[3] = 0xBEEF;
    ASSERT_TRUE(WriteShop(image, 0x21E60, record));
    EXPECT_EQ(image[0x21EBA], 0xEF);
    EXPECT_EQ(image[0x21EBB], 0xBE);
}

TEST(ShopTableTest, ReadAndWriteBackLeavesTheImageIdentical) {
    // The shops hold whatever bytes the pattern gives them, so reading and writing must carry each
    // value through unchanged instead of tidying it.
    const RomImage original = fixture::PatternedImage(0xC0FFEE);
    RomImage image = original;
    for (const ShopEntry& shop : ShopList()) {
        SCOPED_TRACE(shop.label.data());
        const std::optional<ShopRecord> record = ReadShop(image, shop.slotOffset);
        ASSERT_TRUE(record);
        // The shops are written one after another into the same image, so a write that spilled
        // into another shop would remain visible at the end.
        ASSERT_TRUE(WriteShop(image, shop.slotOffset, *record));
    }
    EXPECT_TRUE(fixture::ChangedOffsets(original, image).empty());
}

TEST(ShopTableTest, UnlistedOffsetsReadAndWriteNothing) {
    // kRomSize - 2 lies inside the image, but four slot bytes from there would run past its end,
    // so it has to be refused before a byte is touched.
    const std::uint32_t offsets[] = {0x21DBC, 0x21E64, 0, kRomSize - 2, 0xFFFFFFFF};
    for (const std::uint32_t offset : offsets) {
        SCOPED_TRACE(offset);
        const RomImage before = fixture::PatternedImage();
        RomImage after = before;
        EXPECT_EQ(ReadShop(after, offset), std::nullopt);
        EXPECT_FALSE(WriteShop(after, offset, kRecord));
        EXPECT_TRUE(fixture::ChangedOffsets(before, after).empty());
    }
}

}  // namespace
