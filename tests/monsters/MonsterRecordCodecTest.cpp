/*
 * Checks the codec that reads a monster's record from the ROM image and writes it back, in both
 * layouts. The reading test places numbered bytes in a patterned image and expects each field from
 * the position its layout gives; the round trip writes back what was read, over whole images; the
 * last test reads a record in one layout and writes it in the other. The pointer gives a record's
 * start and the monster's index its length, so a layout switch moves fields within the same bytes.
 */
#include "monsters/MonsterTable.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

// Fields first..last lie at consecutive positions from firstPosition.
struct Span {
    int firstField;
    int lastField;
    int firstPosition;
};

using fixture::NumberedBytes;

TEST(ReadMonsterRecordTest, ReadsEachPresentFieldFromItsPosition) {
    struct Case {
        int index;
        int length;
        std::uint16_t pointer;
        std::uint8_t field10;
        std::initializer_list<Span> spans;
    };
    // 0x0F in field 10 drops field 11 and moves the later fields down one position. In 25 bytes
    // that makes room for field 25; in 31 bytes fields 12 to 30 end at position 29, and position
    // 30 belongs to no field.
    const Case cases[] = {
        {0, 5, 0x2000, 0x0F, {{0, 4, 0}}},
        {254, 10, 0x2000, 0x0F, {{0, 9, 0}}},
        {10, 11, 0x2000, 0x0F, {{0, 10, 0}}},
        {34, 12, 0x2000, 0x05, {{0, 11, 0}}},
        {34, 12, 0x2000, 0x0F, {{0, 10, 0}, {12, 12, 11}}},
        {16, 25, 0x2000, 0x05, {{0, 24, 0}}},
        {16, 25, 0x2000, 0x0F, {{0, 10, 0}, {12, 25, 11}}},
        {23, 31, 0xFFFF, 0x05, {{0, 30, 0}}},  // at the last pointer
        {23, 31, 0xFFFF, 0x0F, {{0, 10, 0}, {12, 30, 11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "monster " << c.index << ", field 10 = " << int(c.field10));
        RomImage image = fixture::PatternedImage(0xC0DE);
        ASSERT_EQ(MonsterRecordLength(static_cast<MonsterIndex>(c.index)), c.length);
        const std::vector<std::uint8_t> bytes = NumberedBytes(c.length, c.field10);
        fixture::PlaceMonsterRecord(image, c.index, c.pointer, bytes);
        // Starts as zeros, so a field the record lacks must read as 0.
        MonsterValues expected{};
        for (const Span& span : c.spans) {
            for (int field = span.firstField; field <= span.lastField; ++field) {
                // Field 14 in the span {12, 25, 11} comes from position 11 + 14 - 12 = 13.
                expected[field] = bytes[span.firstPosition + field - span.firstField];
            }
        }

        const MonsterRecord record = ReadMonsterRecord(image, static_cast<MonsterIndex>(c.index));

        EXPECT_EQ(record.values, expected);
        EXPECT_EQ(record.pointer, c.pointer);
        EXPECT_EQ(record.Offset(), c.pointer + 0x10010u);
    }
}

TEST(WriteMonsterRecordTest, WritingBackWhatWasReadChangesNothing) {
    RomImage laidOut = fixture::PatternedImage(0xBEEF);
    fixture::LayOutMonsters(laidOut);
    // Pointers left as the pattern gave them: records anywhere, overlapping each other.
    const RomImage scattered = fixture::PatternedImage(0xF00D);
    for (const RomImage& original : {laidOut, scattered}) {
        RomImage image = original;
        for (int index = 0; index < kMonsterCount; ++index) {
            const auto monster = static_cast<MonsterIndex>(index);
            // Each record is read just before it is written, so even where records overlap the
            // bytes written are the ones already there.
            WriteMonsterRecord(image, monster, ReadMonsterRecord(image, monster));
        }
        EXPECT_TRUE(fixture::ChangedOffsets(original, image).empty());
    }
}

struct LayoutSwitchCase {
    const char* what;
    int index;
    int length;
    std::uint8_t field10Before;
    // Chooses the layout written; field10Before only shapes the bytes placed in the image
    // beforehand.
    std::uint8_t field10After;
    // The field each position from 10 on holds after the write; -1 where the byte stays as it was.
    std::vector<int> fieldsFromPosition10;
};

TEST(WriteMonsterRecordTest, WritesTheLayoutItsOwnField10Selects) {
    const LayoutSwitchCase cases[] = {
        {"full to short, length 25: field 11 out, 25 in",
         16,
         25,
         0x05,
         0x0F,
         {10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
        {"short to full, length 25: field 11 in, 25 out",
         16,
         25,
         0x0F,
         0x05,
         {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
        {"full to short, length 31: position 30 untouched",
         23,
         31,
         0x05,
         0x0F,
         {10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, -1}},
        {"short to full, length 31: position 30 gets field 30",
         23,
         31,
         0x0F,
         0x05,
         {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
        {"length 12, full to short: field 12 at position 11", 34, 12, 0x05, 0x0F, {10, 12}},
    };
    constexpr std::uint16_t kPointer = 0x3000;
    constexpr std::size_t kOffset = kPointer + 0x10010;
    for (const LayoutSwitchCase& c : cases) {
        SCOPED_TRACE(c.what);
        RomImage before = fixture::PatternedImage(0xABCD);
        ASSERT_EQ(MonsterRecordLength(static_cast<MonsterIndex>(c.index)), c.length);
        fixture::PlaceMonsterRecord(before, c.index, kPointer,
                                    NumberedBytes(c.length, c.field10Before));
        RomImage image = before;
        MonsterRecord record = ReadMonsterRecord(image, static_cast<MonsterIndex>(c.index));
        // Every field gets a value of its own, absent ones included: 0x40 + field number.
        for (int field = 0; field < kMonsterFieldCount; ++field) {
            record.values[field] = static_cast<std::uint8_t>(0x40 + field);
        }
        // Has to follow the loop, which would otherwise leave 0x4A here and with it the full
        // layout.
        record.values[10] = c.field10After;

        WriteMonsterRecord(image, static_cast<MonsterIndex>(c.index), record);

        RomImage expected = before;
        // The first ten positions hold fields 0 to 9 in either layout.
        for (int position = 0; position < 10; ++position) {
            expected[kOffset + position] = static_cast<std::uint8_t>(0x40 + position);
        }
        // Entry i is position 10 + i. Going from full to short in 25 bytes, entry 1 names field
        // 12, so position 11 must hold 0x4C, and entry 14 names field 25, so position 24 must hold
        // 0x59.
        for (std::size_t i = 0; i < c.fieldsFromPosition10.size(); ++i) {
            const int field = c.fieldsFromPosition10[i];
            if (field == 10) {
                expected[kOffset + 10 + i] = c.field10After;
            } else if (field >= 0) {
                // A -1 takes neither branch, so expected keeps the byte from before the write.
                expected[kOffset + 10 + i] = static_cast<std::uint8_t>(0x40 + field);
            }
        }
        // Covers the whole image, and on failure the vector shows the offsets that differ.
        EXPECT_EQ(fixture::ChangedOffsets(expected, image), std::vector<std::size_t>{});
        // Checked apart from the field lists: no byte outside the record's own length may change.
        for (const std::size_t offset : fixture::ChangedOffsets(before, image)) {
            EXPECT_GE(offset, kOffset);
            EXPECT_LT(offset, kOffset + c.length);
        }
    }
}

}  // namespace
