/*
 * Pins the hex reading and writing rules of hexref with fixed cases. Scan reads a number from the
 * front of a text and gives nothing if there is none; Byte and Word look at the first three or
 * four characters and keep the low 8 or 16 bits. Format goes the other way.
 */
#include "fuzz/HexReference.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace {

struct ScanCase {
    std::u16string_view text;
    std::optional<std::uint32_t> number;
};

TEST(HexReferenceTest, ScansAsPercentX) {
    // Blanks, a sign and a 0x prefix may precede the digits, and reading stops at the first
    // character that does not fit, so 12G gives 12 and 0X0x7 gives 0. A minus wraps in 32 bits:
    // -FFFFFFFF is 1. A number too large for 32 bits, such as 100000000, becomes FFFFFFFF with or
    // without a minus.
    const ScanCase cases[] = {
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"-", std::nullopt},
        {u"+", std::nullopt},
        {u"0x", std::nullopt},
        {u"0Xg", std::nullopt},
        {u"G", std::nullopt},
        {u"- 5", std::nullopt},
        {u"0x-5", std::nullopt},
        {u"\u00A05", std::nullopt},
        {u"\uFF15", std::nullopt},
        {u"0", 0},
        {u"3c", 0x3C},
        {u"1FF", 0x1FF},
        {u"-1", 0xFFFFFFFF},
        {u"+5", 5},
        {u"0x7", 7},
        {u"0X0x7", 0},
        {u" \t\n\v\f\r7", 7},
        {u"12G", 0x12},
        {u"FFFFFFFF", 0xFFFFFFFF},
        {u"-FFFFFFFF", 1},
        {u"100000000", 0xFFFFFFFF},
        {u"-100000000", 0xFFFFFFFF},
        {u"0000000000001", 1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(hexref::Scan(cases[i].text), cases[i].number) << "case " << i;
    }
}

// 00FF is cut to 00F, hence 0F; 100 is read whole but its low eight bits are 00; three blanks use
// up the limit before the 7.
TEST(HexReferenceTest, ByteReadsThreeCharactersAndKeepsEightBits) {
    EXPECT_EQ(hexref::Byte(u"00FF"), 0x0Fu);
    EXPECT_EQ(hexref::Byte(u"100"), 0x00u);
    EXPECT_EQ(hexref::Byte(u"-1"), 0xFFu);
    EXPECT_EQ(hexref::Byte(u"   7"), std::nullopt);
}

TEST(HexReferenceTest, WordReadsFourCharactersAndKeepsSixteenBits) {
    EXPECT_EQ(hexref::Word(u"1234"), 0x1234u);
    EXPECT_EQ(hexref::Word(u"12345"), 0x1234u);
    EXPECT_EQ(hexref::Word(u"-1"), 0xFFFFu);
}

TEST(HexReferenceTest, FormatsInUpperCaseWithoutLeadingZeros) {
    EXPECT_EQ(hexref::Format(0), "0");
    EXPECT_EQ(hexref::Format(0x0A), "A");
    EXPECT_EQ(hexref::Format(0x3C), "3C");
    EXPECT_EQ(hexref::Format(0xFFFFFFFF), "FFFFFFFF");
}

}  // namespace
