/*
 * Pins down the list of shops, with order, labels and offsets, and the lookup that leads from a
 * slot offset to its price offset. One table of expected values serves both, by position for the
 * list and by slot offset for the lookup.
 */
#include "shops/ShopList.h"

#include <gtest/gtest.h>

namespace {

struct ExpectedShop {
    const char* label;
    std::uint32_t slotOffset;
    // Within the item shops, and within the armor shops, this grows by two for each byte of slot
    // offset: 0x21E44 is 0xC past 0x21E38, so its prices lie 0x18 past 0x21E64, at 0x21E7C.
    std::uint32_t priceOffset;
};

// The editor's entry list, in its order.
constexpr ExpectedShop kExpected[] = {
    {"Leaf - Items", 0x21E38, 0x21E64},     {"Brynmaer - Items", 0x21E3C, 0x21E6C},
    {"Oak - Items", 0x21E40, 0x21E74},      {"Nadare's - Items", 0x21E48, 0x21E84},
    {"Portoa - Items", 0x21E4C, 0x21E8C},   {"Amazones - Items", 0x21E44, 0x21E7C},
    {"Joel - Items", 0x21E50, 0x21E94},     {"Swan - Items", 0x21E54, 0x21E9C},
    {"Shyron - Items", 0x21E5C, 0x21EAC},   {"Goa - Items", 0x21E58, 0x21EA4},
    {"Sahara - Items", 0x21E60, 0x21EB4},   {"Leaf - Armor", 0x21DB4, 0x21DE0},
    {"Brynmaer - Armor", 0x21DB8, 0x21DE8}, {"Portoa - Armor", 0x21DC8, 0x21E08},
    {"Amazones - Armor", 0x21DC0, 0x21DF8}, {"Swan - Armor", 0x21DD0, 0x21E18},
    {"Shyron - Armor", 0x21DD8, 0x21E28},
};

TEST(ShopListTest, ListsTheSeventeenShopsInEntryOrder) {
    // Must stop the test on a mismatch, since the loop indexes the list by the size of the
    // expected table.
    ASSERT_EQ(ShopList().size(), std::size(kExpected));
    for (std::size_t i = 0; i < std::size(kExpected); ++i) {
        const ExpectedShop& expected = kExpected[i];
        SCOPED_TRACE(expected.label);
        EXPECT_EQ(ShopList()[i].label, QLatin1StringView(expected.label));
        EXPECT_EQ(ShopList()[i].slotOffset, expected.slotOffset);
        EXPECT_EQ(ShopList()[i].priceOffset, expected.priceOffset);
    }
}

TEST(ShopListTest, PriceOffsetOfEachListedShop) {
    for (const ExpectedShop& expected : kExpected) {
        SCOPED_TRACE(expected.label);
        EXPECT_EQ(PriceOffsetOf(expected.slotOffset), expected.priceOffset);
    }
}

TEST(ShopListTest, OtherOffsetsHaveNoPriceOffset) {
    struct Case {
        const char* what;
        std::uint32_t offset;
    };
    // The unlisted positions fit the spacing of the armor shops: 0x21DBC would lead to 0x21DF0 by
    // arithmetic alone, yet it must give no result.
    const Case cases[] = {
        {"unlisted armor position 2", 0x21DBC},
        {"unlisted armor position 10", 0x21DDC},
        {"a price offset", 0x21E64},
        {"inside a slot group", 0x21E39},
        {"zero", 0},
        {"past the image", 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PriceOffsetOf(c.offset), std::nullopt);
    }
}

}  // namespace
