/*
 * Checks that ArgumentText turns an argument's bytes into text and that TerminalBytes turns this
 * text back into the same bytes, valid UTF-8 or not.
 */
#include "cli/ArgumentText.h"

#include <gtest/gtest.h>

namespace {

struct ArgumentCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

// A byte outside valid UTF-8 is expected as one lone low surrogate: E9 becomes U+DCE9. Valid UTF-8
// never decodes to such a code, so the way back is unambiguous.
QString Kept(unsigned char byte) {
    return QChar(0xDC00 + byte);
}

const ArgumentCase kArgumentCases[] = {
    {"Ascii", "rom.nes", QStringLiteral("rom.nes")},
    {"Utf8", "caf\xC3\xA9.csv", QStringLiteral("caf\u00E9.csv")},
    {"ByteOrderMark", "\xEF\xBB\xBFx", QStringLiteral("\uFEFFx")},
    {"Latin1", "caf\xE9.csv", "caf" + Kept(0xE9) + ".csv"},
    {"CutSequence", "\xC3(", Kept(0xC3) + "("},
    {"Overlong", "\xC0\x80", Kept(0xC0) + Kept(0x80)},
    {"EncodedSurrogate", "\xED\xB3\xBF", Kept(0xED) + Kept(0xB3) + Kept(0xBF)},
    {"ValidAmongKept", "\xFF\xE2\x82\xAC\xFF", Kept(0xFF) + QStringLiteral("\u20AC") + Kept(0xFF)},
};

class ArgumentTextTest : public testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentTextTest, KeepsEveryByteAndWritesItBack) {
    const ArgumentCase& c = GetParam();
    EXPECT_EQ(ArgumentText(c.bytes), c.text);
    EXPECT_EQ(TerminalBytes(c.text), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArgumentTextTest, testing::ValuesIn(kArgumentCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
