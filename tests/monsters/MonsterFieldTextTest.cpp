/*
 * Checks how text typed into a monster's field becomes a byte. MonsterFieldByte reads a finished
 * text, FactorTextAsTyped replays the factor's keys one after another, and TypedMonsterFieldByte
 * joins the two: it replays first for kFactorField and reads field 8 as typed.
 */
#include "monsters/MonsterFieldText.h"

#include "monsters/MonsterTable.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

TEST(MonsterFieldByteTest, ReadsTheFirstThreeCharactersAfterAnImpliedPrefix) {
    struct Case {
        const char* text;
        std::optional<std::uint8_t> byte;
    };
    // Only three characters count, so "00FF" is read as 00F and gives 0F, while "1FF" keeps its
    // low eight bits. In "0x7" the number ends at the x, leaving 0.
    const Case cases[] = {
        {"0", 0x00},          {"7", 0x07},        {"3c", 0x3C},         {"FF", 0xFF},
        {"1FF", 0xFF},        {"100", 0x00},      {"00FF", 0x0F},       {"12G", 0x12},
        {"0x7", 0x00},        {"0X7", 0x00},      {"+7", std::nullopt}, {"-1", std::nullopt},
        {" 7", std::nullopt}, {"", std::nullopt}, {"G", std::nullopt},  {"x7", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MonsterFieldByte(QString::fromLatin1(c.text)), c.byte);
    }
}

// The factor's handlers run after every key: a number above FF becomes "FF" at once, and one of
// 80 to 87 becomes the factor of the amount it shows, under the keys still to come.
TEST(FactorTextAsTypedTest, IsTheTextTheHandlersLeaveAfterTheLastKey) {
    struct Case {
        const char* typed;
        const char* left;
    };
    // "800" passes through "80", which turns into "0" before the last key makes it "00". "1234" is
    // "FF" after its third key, and the 4 makes FF4, again above FF.
    const Case cases[] = {
        {"2C", "2C"}, {"FF", "FF"}, {"100", "FF"}, {"7dB", "FF"},    {"-1", "FF"}, {"1234", "FF"},
        {"85", "50"}, {"80", "0"},  {"800", "00"}, {"0x1F", "0x1F"}, {"G", "G"},   {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(FactorTextAsTyped(QString::fromLatin1(c.typed)), QString::fromLatin1(c.left));
    }
}

TEST(TypedMonsterFieldByteTest, OnlyTheFactorIsReadAsItsHandlersLeaveIt) {
    EXPECT_EQ(TypedMonsterFieldByte(kFactorField, u"7dB"), 0xFF);
    EXPECT_EQ(TypedMonsterFieldByte(kFactorField, u"-1"), 0xFF);
    EXPECT_EQ(TypedMonsterFieldByte(kFactorField, u"0x1F"), 0x00);
    EXPECT_EQ(TypedMonsterFieldByte(8, u"7dB"), 0xDB);
    EXPECT_EQ(TypedMonsterFieldByte(8, u"-1"), std::nullopt);
}

}  // namespace
