/*
 * Checks how the state of a shop slot's controls becomes stored bytes, at three levels: parsing a
 * forced index, saving one slot, and writing a whole shop into a ROM image. The slot cases all
 * start from one stored value, so an expected half equal to it means that the save kept it. The
 * shop tests save into a copy of a patterned image and compare whole images, so a stray write
 * shows up as well as a missing one.
 */
#include "shops/SlotSaveRules.h"
#include "tests/support/RomFixture.h"

#include <gtest/gtest.h>

#include <vector>

// GoogleTest finds PrintTo by argument-dependent lookup, so it cannot move into the unnamed
// namespace. The item is widened to int because a byte would stream as a character, and std::dec
// resets the base for later output.
void PrintTo(const SlotValue& v, std::ostream* os) {
    *os << std::hex << "{item 0x" << int(v.item) << ", price 0x" << v.price << '}' << std::dec;
}

namespace {

// Neither half matches a value the cases enter, so a kept half cannot be mistaken for a written
// one.
constexpr SlotValue kStored{0x2A, 0xBEEF};

SlotInput Picked(int selection, const char* price) {
    return {.selection = selection, .priceText = price};
}

SlotInput Forced(const char* index, const char* price) {
    return {.forceChecked = true, .forcedIndexText = index, .priceText = price};
}

TEST(SlotSaveRulesTest, ForcedIndexReadsAtMostTwoCharacters) {
    struct Case {
        const char* text;
        std::optional<std::uint8_t> expected;
    };
    // The limit counts signs and blanks too: "1FF" is cut to "1F", and "  7" to two blanks, which
    // hold no digit. "-1" wraps to 0xFF. Reading stops at the first character that is not
    // hexadecimal, so "7G" gives 7 but "G1" gives nothing.
    const Case cases[] = {
        {"49", 0x49}, {"7", 0x07},        {"ff", 0xFF},          {"1FF", 0x1F},
        {"-1", 0xFF}, {" 7", 0x07},       {"  7", std::nullopt}, {"+5", 0x05},
        {"7G", 0x07}, {"", std::nullopt}, {"G1", std::nullopt},  {"-", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseForcedIndex(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(SlotSaveRulesTest, StoresTheItemAndPriceTheControlsHold) {
    struct Case {
        const char* what;
        SlotInput input;
        SlotValue expected;
    };
    // Having no selection (-1) and checking Empty both save item 0xFF, but only Empty keeps the
    // stored price. The last three rows fill several controls at once to pin the precedence:
    // Empty, then the forced index, then the selection.
    const Case cases[] = {
        {"picked item", Picked(4, "1234"), {0x04, 0x1234}},
        {"last catalogue item", Picked(72, "0"), {0x48, 0x0000}},
        {"no item picked", Picked(-1, "10"), {0xFF, 0x0010}},
        {"price past four characters", Picked(4, "12345"), {0x04, 0x1234}},
        {"negative price", Picked(4, "-1"), {0x04, 0xFFFF}},
        {"lower-case price", Picked(4, "abcd"), {0x04, 0xABCD}},
        {"empty price text", Picked(4, ""), {0x04, kStored.price}},
        {"price without a digit", Picked(4, "zz"), {0x04, kStored.price}},
        {"forced index", Forced("49", "5"), {0x49, 0x0005}},
        {"forced index past two characters", Forced("1FF", "5"), {0x1F, 0x0005}},
        {"forced catalogue index", Forced("7", "5"), {0x07, 0x0005}},
        {"forced empty value", Forced("ff", "5"), {0xFF, 0x0005}},
        {"forced index without a digit", Forced("", "5"), {kStored.item, 0x0005}},
        {"forced index wins over a picked item",
         {.forceChecked = true, .forcedIndexText = "80", .selection = 4, .priceText = "5"},
         {0x80, 0x0005}},
        {"empty keeps the stored price",
         {.emptyChecked = true, .selection = 4, .priceText = "10"},
         {0xFF, kStored.price}},
        {"empty wins over a forced index",
         {.emptyChecked = true, .forceChecked = true, .forcedIndexText = "49", .priceText = "10"},
         {0xFF, kStored.price}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SaveSlot(c.input, kStored), c.expected);
    }
}

TEST(SlotSaveRulesTest, SaveShopWritesTheFourSlotsAndNothingElse) {
    const RomImage before = fixture::PatternedImage(7);
    RomImage image = before;
    // "Goa - Items": slot bytes at 0x21E58, prices at 0x21EA4.
    const std::array<SlotInput, kSlotCount> inputs = {
        Picked(0x10, "100"),
        Forced("90", "FFFF"),
        SlotInput{.emptyChecked = true},
        Picked(-1, "0"),
    };
    ASSERT_TRUE(SaveShop(image, 0x21E58, inputs));

    // Items take one byte each and prices two, low byte first, so counting from 0, slot n's price
    // starts at 0x21EA4 + 2 * n. The text "100" is read as 0x0100 and stored as 00 01.
    RomImage expected = before;
    expected[0x21E58] = 0x10;
    expected[0x21E59] = 0x90;
    expected[0x21E5A] = 0xFF;
    expected[0x21E5B] = 0xFF;
    expected[0x21EA4] = 0x00;
    expected[0x21EA5] = 0x01;
    expected[0x21EA6] = 0xFF;
    expected[0x21EA7] = 0xFF;
    // Slot 3 is empty: its price bytes 0x21EA8 and 0x21EA9 stay as they were.
    expected[0x21EAA] = 0x00;
    expected[0x21EAB] = 0x00;
    EXPECT_EQ(fixture::ChangedOffsets(expected, image), std::vector<std::size_t>{});
}

TEST(SlotSaveRulesTest, SaveShopWritesNothingForAnUnlistedOffset) {
    const RomImage before = fixture::PatternedImage(9);
    RomImage image = before;
    // Each slot holds a valid pick, which leaves the offset as the only reason to refuse.
    const std::array<SlotInput, kSlotCount> inputs = {Picked(1, "1"), Picked(2, "2"),
                                                      Picked(3, "3"), Picked(4, "4")};
    // Armor position 2 lies inside the shop area but no listed shop uses it.
    EXPECT_FALSE(SaveShop(image, 0x21DBC, inputs));
    EXPECT_EQ(fixture::ChangedOffsets(before, image), std::vector<std::size_t>{});
}

}  // namespace
