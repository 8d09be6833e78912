/*
 * Checks the four lines of text MonsterInfo makes for a monster: numbers in upper-case hexadecimal
 * without leading zeros, set off by two tabs.
 */
#include "monsters/MonsterInfoPanel.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(MonsterInfoTest, ShowsIndexPointerOffsetAndLengthInHexadecimal) {
    struct Case {
        int index;
        std::uint16_t pointer;
        const char* indexText;
        const char* pointerText;
        const char* offsetText;
        const char* lengthText;
    };
    // The offset is the pointer plus 0x10010, so FFFF gives 2000F, one digit more than a pointer
    // has. The length comes from the index: monster 23's 31 bytes show as 1F, though the test sets
    // nothing but the record's pointer.
    const Case cases[] = {
        {0, 0xAE10, "Monster Index:\t\t0", "NES Pointer:\t\tAE10", "ROM Offset:\t\t1AE20",
         "# Bytes:\t\t5"},
        {23, 0x0000, "Monster Index:\t\t17", "NES Pointer:\t\t0", "ROM Offset:\t\t10010",
         "# Bytes:\t\t1F"},
        {254, 0xFFFF, "Monster Index:\t\tFE", "NES Pointer:\t\tFFFF", "ROM Offset:\t\t2000F",
         "# Bytes:\t\tA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        MonsterRecord record;
        record.pointer = c.pointer;
        const MonsterInfoTexts info = MonsterInfo(static_cast<MonsterIndex>(c.index), record);
        EXPECT_EQ(info.index, c.indexText);
        EXPECT_EQ(info.pointer, c.pointerText);
        EXPECT_EQ(info.offset, c.offsetText);
        EXPECT_EQ(info.length, c.lengthText);
    }
}

}  // namespace
