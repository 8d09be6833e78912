/*
 * Checks the table of item names, which is looked up by item index, and the split of a slot byte
 * into item, forced index and empty. Both depend on the count of 73, which makes 0x48 the last
 * item.
 */
#include "shops/ItemCatalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ItemCatalogueTest, HoldsExactlySeventyThreeNames) {
    EXPECT_EQ(kItemCount, 73);
    EXPECT_EQ(ItemCatalogue().size(), 73u);
}

TEST(ItemCatalogueTest, NamesSitAtTheirItemIndex) {
    struct Case {
        std::uint8_t index;
        const char* name;
    };
    const Case cases[] = {
        {0x00, "Sword of Wind"},  {0x01, "Sword of Fire"},   {0x04, "Valdrune"},
        {0x0C, "Storm Bracelet"}, {0x0D, "Carapace Shield"}, {0x15, "Tanned Hide"},
        {0x1C, "Psycho Armor"},   {0x1D, "Medical Herb"},    {0x2D, "Deo's Pendant"},
        {0x34, "Key to Stxy"},    {0x40, "Bow of Truth"},    {0x41, "Refresh"},
        {0x48, "Flight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ItemCatalogue()[c.index], QLatin1StringView(c.name));
    }
}

TEST(ItemCatalogueTest, NamesAreDistinctPrintableAscii) {
    std::set<QString> seen;
    for (const QLatin1StringView name : ItemCatalogue()) {
        SCOPED_TRACE(name.data());
        EXPECT_FALSE(name.isEmpty());
        for (const char c : name) {
            // Where char is signed, a byte from 0x80 up is negative and fails the first
            // comparison; where it is unsigned, it fails the second.
            EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << int(c);
        }
        EXPECT_TRUE(seen.insert(QString(name)).second) << "duplicate";
    }
}

TEST(ItemCatalogueTest, SlotKindSplitsTheByteRange) {
    struct Case {
        std::uint8_t index;
        IndexKind kind;
    };
    // The pairs lie on both sides of each border: 0x48 is the last item and 0x49 the first forced
    // index, 0xFE the last forced index and 0xFF alone means empty.
    const Case cases[] = {
        {0x00, IndexKind::kCatalogueItem}, {0x48, IndexKind::kCatalogueItem},
        {0x49, IndexKind::kForcedIndex},   {0x80, IndexKind::kForcedIndex},
        {0xFE, IndexKind::kForcedIndex},   {0xFF, IndexKind::kEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(SlotKind(c.index), c.kind);
    }
}

}  // namespace
