/*
 * Pins down how numbers become hexadecimal text and how typed text is read back. The byte and word
 * parsers look at a fixed number of leading characters and reduce the result to their width, while
 * ScanHex reads a whole text as 32 bits. Text with no digit in reach gives no value instead of
 * zero.
 */
#include "common/HexText.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace {

TEST(HexText, FormatsEveryByteLikePercentX) {
    // %X neither pads nor prefixes, so 0x0A must come out as "A".
    for (int value = 0; value <= 0xFF; ++value) {
        char expected[8];
        std::snprintf(expected, sizeof expected, "%X", value);
        EXPECT_EQ(FormatHexByte(static_cast<std::uint8_t>(value)), QString::fromLatin1(expected));
    }
    EXPECT_EQ(FormatHex(0x7F0), "7F0");
    EXPECT_EQ(FormatHex(0xFFFF), "FFFF");
}

// Shared by the byte and word tests; the int also holds word values up to 0xFFFF. An empty
// optional means the text must be rejected.
struct ParseCase {
    const char16_t* text;
    std::optional<int> byte;
};

TEST(HexText, ParsesTheFirstThreeCharactersOfAByteField) {
    // The text is cut first, then scanned, then reduced to its low byte: "1234" is cut to "123",
    // and 0x123 leaves 0x23. "00FF" is cut to "00F", giving 0x0F. A minus sign wraps, so "-1" is
    // 0xFF. Scanning stops at the first character that is no digit, as in "12G".
    const ParseCase cases[] = {
        {u"0", 0x00},
        {u"A", 0x0A},
        {u"3c", 0x3C},
        {u"3C", 0x3C},
        {u"FF", 0xFF},
        {u"1FF", 0xFF},
        {u"FFF", 0xFF},
        {u"100", 0x00},
        {u"00FF", 0x0F},
        {u"-1", 0xFF},
        {u"+5", 0x05},
        {u"0x7", 0x07},
        {u"0X7", 0x07},
        {u" 7", 0x07},
        {u"12G", 0x12},
        {u"\t7", 0x07},
        {u"-0", 0x00},
        {u"7 8", 0x07},
        {u"ab", 0xAB},
        {u"1234", 0x23},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"-", std::nullopt},
        {u"+", std::nullopt},
        {u"G", std::nullopt},
        {u"x5", std::nullopt},
        {u"0x", std::nullopt},
        {u"  -5", std::nullopt},  // the digit is past the third character
        {u"\u00e97", std::nullopt},
        {u"\u0661", std::nullopt},  // non-ASCII letters and digits
    };
    for (const ParseCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        const auto byte = ParseHexByte(text);
        // The assertion ends the test on a mismatch, so neither optional is dereferenced while
        // empty.
        ASSERT_EQ(byte.has_value(), c.byte.has_value());
        if (byte) {
            EXPECT_EQ(*byte, *c.byte);
        }
    }
}

TEST(HexText, ParsesTheFirstFourCharactersOfAWordField) {
    // The prefix counts toward the four characters: "0x12" just fits, and "12345" loses its last
    // digit.
    const ParseCase cases[] = {
        {u"0", 0},           {u"1234", 0x1234},     {u"12345", 0x1234}, {u"FFFF", 0xFFFF},
        {u"-1", 0xFFFF},     {u"ffff", 0xFFFF},     {u"0x12", 0x12},    {u" 12", 0x12},
        {u"", std::nullopt}, {u"Z1", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        const auto word = ParseHexWord(text);
        ASSERT_EQ(word.has_value(), c.byte.has_value());
        if (word) {
            EXPECT_EQ(*word, *c.byte);
        }
    }
}

TEST(HexText, ScansWholeTextsAsThirtyTwoBitNumbers) {
    EXPECT_EQ(ScanHex(u"7F0"), 0x7F0u);
    EXPECT_EQ(ScanHex(u"FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(ScanHex(u"123456789"), 0xFFFFFFFFu);  // too long for 32 bits
    // Negation wraps at 32 bits: 0x100000000 - 0x10 = 0xFFFFFFF0.
    EXPECT_EQ(ScanHex(u"-10"), 0xFFFFFFF0u);
    EXPECT_EQ(ScanHex(u"0x0x7"), 0u);  // the prefix, then the digit 0, then a stop at x
    EXPECT_EQ(ScanHex(u"\n\v\f\r 42z"), 0x42u);
    EXPECT_EQ(ScanHex(u""), std::nullopt);
}

}  // namespace
