#include "changes/TableText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

struct ValueCase {
    const char16_t* text;
    std::optional<std::uint32_t> value;
};

// Values in exported and imported tables are strict: hexadecimal digits alone, with an optional
// 0x, and no more than 32 bits.
const ValueCase kValueCases[] = {
    {u"0", 0x0},
    {u"ff", 0xFF},
    {u"FF", 0xFF},
    {u"0x1A", 0x1A},
    {u"0X1a", 0x1A},
    {u"000000000001", 0x1},
    {u"FFFFFFFF", 0xFFFFFFFF},
    {u"100000000", std::nullopt},
    {u"", std::nullopt},
    {u"0x", std::nullopt},
    {u"0x0x1", std::nullopt},
    {u"1G", std::nullopt},
    {u"-1", std::nullopt},
    {u"+1", std::nullopt},
    {u" 1", std::nullopt},
    {u"1 ", std::nullopt},
    {u"\u0663", std::nullopt},  // an Arabic-Indic digit three
    {u"\uFF46", std::nullopt},  // a fullwidth f
};

TEST(ValueTextTest, ParsesOnlyPlainHexadecimalNumbers) {
    for (const ValueCase& c : kValueCases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ParseValueText(text), c.value) << text.toStdString();
    }
}

}  // namespace
