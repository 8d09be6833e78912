/*
 * Checks how a value is put in quotes for a message. Control characters, direction overrides, line
 * separators and lone surrogates must appear as escapes, while letters of other scripts stay as
 * they are. Values of more than 64 characters are cut and followed by their full length.
 */
#include "changes/QuotedValue.h"

#include <gtest/gtest.h>

namespace {

struct QuoteCase {
    const char* name;
    QString value;
    QString quoted;
};

const QString kSixtyFour(64, u'a');

// A doubled backslash in an expected string is one backslash in the output, so a control character
// becomes six visible characters. The C1Control literal is split because the 2 would otherwise be
// read as part of the hex escape. CutAfterAPair has 63 letters and two surrogate pairs: 67 UTF-16
// units, but 65 characters, with the cut after the first pair.
const QuoteCase kQuoteCases[] = {
    {"Plain", QStringLiteral("Iron Armor"), QStringLiteral("\"Iron Armor\"")},
    {"Empty", QStringLiteral(""), QStringLiteral("\"\"")},
    {"QuoteAndBackslash", QStringLiteral("a\"b\\c"), QStringLiteral("\"a\\\"b\\\\c\"")},
    {"TabLineFeedReturn", QStringLiteral("a\tb\nc\rd"), QStringLiteral("\"a\\tb\\nc\\rd\"")},
    {"TitleSequence", QStringLiteral("\x1b]0;owned\x07"),
     QStringLiteral("\"\\u001B]0;owned\\u0007\"")},
    {"NulAndDelete", QString::fromUtf16(u"a\0b\x7F", 4), QStringLiteral("\"a\\u0000b\\u007F\"")},
    {"C1Control",
     QStringLiteral("\x9B"
                    "2J"),
     QStringLiteral("\"\\u009B2J\"")},
    {"DirectionOverride", QStringLiteral("abc\u202Edef"), QStringLiteral("\"abc\\u202Edef\"")},
    {"LineSeparator", QStringLiteral("a\u2028b"), QStringLiteral("\"a\\u2028b\"")},
    {"LoneSurrogate", QString(QChar(0xDCFF)), QStringLiteral("\"\\uDCFF\"")},
    {"LettersOfAnyScript", QStringLiteral("\u00E9\u65E5\U0001F600"),
     QStringLiteral("\"\u00E9\u65E5\U0001F600\"")},
    {"SixtyFourCharactersWhole", kSixtyFour, u'"' + kSixtyFour + u'"'},
    {"SixtyFiveCut", kSixtyFour + u'b',
     u'"' + kSixtyFour + QStringLiteral("\u2026\" (65 characters)")},
    // Escapes do not count against the length; a surrogate pair is one character, never split.
    {"CutAfterEscapes", QString(70, QChar(0)),
     u'"' + QStringLiteral("\\u0000").repeated(64) + QStringLiteral("\u2026\" (70 characters)")},
    {"CutAfterAPair", QString(63, u'a') + QStringLiteral("\U0001F600\U0001F600"),
     u'"' + QString(63, u'a') + QStringLiteral("\U0001F600\u2026\" (65 characters)")},
};

class QuotedValueTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedValueTest, ShowsEveryCharacterAsTextAndCutsALongValue) {
    EXPECT_EQ(QuotedValue(GetParam().value), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuotedValueTest, testing::ValuesIn(kQuoteCases),
                         [](const auto& info) { return info.param.name; });

// The quote has 88 characters here: the opening mark, 64 digits and the 23 of the ending.
TEST(QuotedValueLengthTest, AValueOfMillionsOfCharactersGivesAShortQuote) {
    const QString quoted = QuotedValue(QString(4'000'000, u'7'));
    EXPECT_EQ(quoted, u'"' + QString(64, u'7') + QStringLiteral("\u2026\" (4000000 characters)"));
}

}  // namespace
