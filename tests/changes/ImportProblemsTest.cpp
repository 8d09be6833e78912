/*
 * Checks what is reported when a JSON or CSV file of edits cannot be applied to an image. Each
 * test builds an EditSet over a laid-out image, reads a text into it under a file name and then
 * asks for the problems, each with its file, line and message. The first table of cases looks only
 * at the first problem, the second at the complete list, and two further tests cover fields that a
 * monster's layout lacks. The last test covers the reading of a single value.
 */
#include "changes/TableEdits.h"
#include "changes/TableText.h"
#include "tests/changes/TableFixture.h"

#include <gtest/gtest.h>

namespace {

struct BadEdits {
    const char* name;
    const char* file;
    const char* text;
    int line;             // the line the first problem is reported on
    const char* message;  // a part of its message
};

// Monster 0 has 5 bytes: fields 0 to 4 only; the laid-out image has it at 0x1AE10 (110096).
const BadEdits kBadEdits[] = {
    {"MalformedJson", "a.json", "{\n\"armor\": [\n{\"entry\": \"No Armor\",}\n]}", 3,
     "malformed JSON"},
    {"JsonNotAnObject", "a.json", "[1, 2]", 1, "expected an object of tables"},
    {"UnknownTable", "a.json", "{\n\"armour\": []\n}", 2, "unknown table \"armour\""},
    {"TableNotAList", "a.json", "{\"armor\": {}}", 1, "armor: expected a list of entries"},
    {"EntryWithoutLabel", "a.json", "{\"armor\": [\n{\"Defense\": \"1\"}]}", 2, "\"entry\" label"},
    {"UnknownEntry", "a.json", "{\"armor\": [\n{\"entry\": \"Iron Armor\", \"Defense\": \"1\"}]}",
     2, "armor: unknown entry \"Iron Armor\""},
    {"UnknownField", "a.json", "{\"armor\": [{\"entry\": \"No Armor\",\n\"Defence\": \"1\"}]}", 2,
     "Armor, No Armor: unknown field \"Defence\""},
    {"NumberInsteadOfText", "a.json", "{\"armor\": [{\"entry\": \"No Armor\",\n\"Defense\": 12}]}",
     2, "Armor, No Armor, Defense: expected the value as a string"},
    {"NotHex", "a.json", "{\"golddrops\": [{\"entry\": \"#3\",\n\"Drop Amount\": \"1G\"}]}", 2,
     "Gold Drops, #3, Drop Amount: \"1G\" is not a hexadecimal number"},
    {"ByteOutOfRange", "a.json",
     "{\"golddrops\": [{\"entry\": \"#3\",\n\"Drop Amount\": \"100\"}]}", 2,
     "Gold Drops, #3, Drop Amount: 100 is out of range (0 to FF)"},
    {"PriceOutOfRange", "a.csv", "shops,Slot #1 Price\nLeaf - Items,10000\n", 2,
     "Shops, Leaf - Items, Slot #1 Price: 10000 is out of range (0 to FFFF)"},
    {"FlagOutOfRange", "a.csv", "monsters,Earth\n(80) Blue Slime,2\n", 2,
     "Monsters, (80) Blue Slime, Earth: 2 is out of range (0 to 1)"},
    {"NegativeValue", "a.csv", "armor,Defense\nNo Armor,-1\n", 2,
     "\"-1\" is not a hexadecimal number"},
    {"EmptyValueInJson", "a.json", "{\"armor\": [{\"entry\": \"No Armor\", \"Defense\": \"\"}]}", 1,
     "is not a hexadecimal number"},
    {"AbsentMonsterField", "a.csv", "monsters,HP\n(80) Blue Slime,1\n(0) 110096,2\n", 3, ""},
    {"FieldTwiceInJson", "a.json",
     "{\"armor\": [{\"entry\": \"No Armor\",\n\"Defense\": \"1\",\n\"Defense\": \"2\"}]}", 3,
     "\"Defense\" is given twice"},
    {"EntryTwice", "a.csv", "armor,Defense\nNo Armor,1\nNo Armor,2\n", 3,
     "given twice in this file (first on line 2)"},
    {"CsvUnknownTable", "a.csv", "armour,Defense\n", 1, "unknown table \"armour\""},
    {"CsvUnknownField", "a.csv", "armor,Defence\n", 1, "Armor: unknown field \"Defence\""},
    {"CsvColumnTwice", "a.csv", "armor,Defense,Defense\n", 1, "field \"Defense\" is given twice"},
    {"CsvWrongCellCount", "a.csv", "armor,Defense\nNo Armor,1,2\n", 2,
     "expected 2 cells as in the header, found 3"},
    {"CsvOpenQuote", "a.csv", "armor,Defense\n\"No Armor,1\n", 2, "a quoted cell is never closed"},
    {"CsvTextAfterQuote", "a.csv", "armor,Defense\n\"No Armor\"x,1\n", 2,
     "text after a closing quote"},
    {"CsvEmpty", "a.csv", "", 1, "empty file"},
    {"CsvWithSemicolons", "a.csv", "armor;Defense\nNo Armor;1\n", 1,
     "the cells are separated by semicolons; the separator must be a comma"},
};

class ImportProblemsTest : public testing::TestWithParam<BadEdits> {};

// Only the first problem is compared; a text may give more. EveryProblemTest is the one that
// checks the whole list.
TEST_P(ImportProblemsTest, NamesTheFileLineAndProblem) {
    const BadEdits& bad = GetParam();
    const RomImage image = fixture::LaidOutImage();
    EditSet edits(image);
    edits.Read(bad.file, bad.text);
    const std::vector<EditProblem> problems = edits.Problems();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front().origin.file, bad.file);
    EXPECT_EQ(problems.front().origin.line, bad.line);
    EXPECT_TRUE(problems.front().message.contains(QString::fromUtf8(bad.message)))
        << problems.front().Text().toStdString();
}

// The case's name becomes the test's name, so it must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, ImportProblemsTest, testing::ValuesIn(kBadEdits),
                         [](const auto& info) { return info.param.name; });

struct ReportedLine {
    int line;
    const char* message;  // a part of its message
};

// A JSON text with all the problems it must give, in the order they are reported.
struct EveryProblem {
    const char* name;
    const char* text;
    std::vector<ReportedLine> problems;
};

const EveryProblem kEveryProblem[] = {
    // The repeated key alone: its children repeat the first key's paths, not any name.
    {"TableKeyTwice",
     "{\"armor\": [{\"entry\": \"No Armor\", \"Defense\": \"1\"}],\n"
     "\"armor\": [{\"entry\": \"No Armor\", \"Defense\": \"2\"}]}",
     {{2, "\"armor\" is given twice"}}},
    // Of a repeated key the last is read, and its lines are the ones reported.
    {"LastOfARepeatedKeyIsTheOneReported",
     "{\"armor\": [{\"entry\": \"No Armor\", \"Defense\": \"1\"}],\n"
     "\"armor\": [\n{\"entry\": \"No Armor\",\n\"Defense\": \"1G\"}]}",
     {{2, "\"armor\" is given twice"}, {4, "Defense: \"1G\" is not a hexadecimal number"}}},
    {"NameRepeatedInsideARepeatedKey",
     "{\"armor\": [],\n\"armor\": [{\"entry\": \"No Armor\",\n\"Defense\": \"1\",\n"
     "\"Defense\": \"2\"}]}",
     {{2, "\"armor\" is given twice"}, {4, "\"Defense\" is given twice"}}},
    // A line feed inside a string, which the JSON reader accepts, is a line like any other.
    {"LineFeedInsideAString",
     "{\"armor\": [{\"entry\": \"No Armor\", \"Defense\": \"1\n\"},\n"
     "{\"entry\": \"Iron Armor\"}]}",
     {{1, "is not a hexadecimal number"}, {3, "unknown entry \"Iron Armor\""}}},
    {"LineFeedInsideAName",
     "{\"armor\": [{\"entry\": \"No Armor\", \"De\nfense\": \"1\",\n"
     "\"Defense\": \"1G\"}]}",
     {{1, "unknown field"}, {3, "is not a hexadecimal number"}}},
    // A byte order mark, as Windows editors write one, is no part of the text.
    {"JsonWithAByteOrderMark",
     "\xEF\xBB\xBF{\"armor\": [\n{\"entry\": \"Iron Armor\"}]}",
     {{2, "unknown entry \"Iron Armor\""}}},
};

class EveryProblemTest : public testing::TestWithParam<EveryProblem> {};

TEST_P(EveryProblemTest, ReportsEachProblemOnceOnItsLine) {
    const EveryProblem& bad = GetParam();
    const RomImage image = fixture::LaidOutImage();
    EditSet edits(image);
    edits.Read("a.json", bad.text);
    const std::vector<EditProblem> problems = edits.Problems();
    // The sizes must agree before the loop indexes both lists. This also catches a problem
    // reported twice, or one that merely follows from another.
    ASSERT_EQ(problems.size(), bad.problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i].origin.line, bad.problems[i].line)
            << problems[i].Text().toStdString();
        EXPECT_TRUE(problems[i].message.contains(QString::fromUtf8(bad.problems[i].message)))
            << problems[i].Text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EveryProblemTest, testing::ValuesIn(kEveryProblem),
                         [](const auto& info) { return info.param.name; });

// In the laid-out image monster 16 (25 bytes, full layout) lies at 0x1AEB4 (110260), after the
// 164 bytes of monsters 0 to 15, and monster 17 (26 bytes, short layout: no Defense) right
// after it at 0x1AECD (110285).
TEST(ImportLayoutTest, AFieldAbsentInTheRecordsLayoutIsRefusedWithItsName) {
    const RomImage image = fixture::LaidOutImage();
    // A monster without a name is labelled by its number and its record's offset in decimal, so
    // this label holds only while the records before it keep their sizes.
    const QByteArray label = "(17) 110285";
    EditSet edits(image);
    edits.Read("m.csv", "monsters,Defense\n" + label + ",5\n");
    const auto problems = edits.Problems();
    ASSERT_EQ(problems.size(), 1u);
    // Compares the complete text, which puts file and line before the message and names table,
    // entry and field.
    EXPECT_EQ(problems.front().Text(), "m.csv:2: Monsters, " + label +
                                           ", Defense: the field is absent in this entry's layout");
}

TEST(ImportLayoutTest, AnUnchangedValueOfAFieldTheNewLayoutDropsIsAccepted) {
    const RomImage image = fixture::LaidOutImage();
    constexpr std::size_t offset = 0x1AEB4;
    const QByteArray label = "(16) 110260";
    // Defense is byte 11 of the full layout. Its value is taken from the image, so the row repeats
    // what is there while F in Unknown 8 moves the record to the short layout, which has no
    // Defense.
    const QByteArray defense = QByteArray::number(image[offset + 11], 16);
    EditSet unchanged(image);
    unchanged.Read("m.csv", "monsters,Unknown 8,Defense\n" + label + ",F," + defense + "\n");
    EXPECT_TRUE(unchanged.Problems().empty());

    EditSet changed(image);
    // Adding 1 always gives another value, and the mask keeps it within a byte, as FF becomes 0.
    // The value is thus in range, and the one problem left is that the new layout has no place for
    // it.
    const QByteArray other = QByteArray::number((image[offset + 11] + 1) & 0xFF, 16);
    changed.Read("m.csv", "monsters,Unknown 8,Defense\n" + label + ",F," + other + "\n");
    EXPECT_EQ(changed.Problems().size(), 1u);
}

}  // namespace

namespace {

// Covers the text of a single value: a 0x prefix and leading zeros change nothing, and small
// letters count as digits.
TEST(ValueTextTest, ReadsHexadecimalDigitsWithAnOptionalPrefixAndNothingElse) {
    EXPECT_EQ(ParseValueText(u"0x1f"), 0x1Fu);
    EXPECT_EQ(ParseValueText(u"00FF"), 0xFFu);
    // The largest value that fits in 32 bits; 100000000 below is one more and must be refused, not
    // cut down to 0.
    EXPECT_EQ(ParseValueText(u"FFFFFFFF"), 0xFFFFFFFFu);
    // Refused as well are spaces, a sign and a prefix with no digits. The last two are a
    // full-width digit one and an e with an acute accent, which must not pass for 1 and e.
    for (const char16_t* bad : {u"100000000", u" 1", u"1 ", u"+1", u"0x", u"\uFF11", u"\u00E9"}) {
        EXPECT_EQ(ParseValueText(bad), std::nullopt) << QString::fromUtf16(bad).toStdString();
    }
}

}  // namespace
