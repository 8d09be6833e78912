#include "monsters/MonsterFieldText.h"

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

}  // namespace
