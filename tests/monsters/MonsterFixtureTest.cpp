/*
 * Tests the fixture that builds ROM images for monster tests, so that an error in it does not pass
 * for one in the record code. Record bytes come first, then the pointers and records laid out over
 * a whole image, and last the fixture's writes against ReadMonsterRecord and WriteMonsterRecord.
 * Expected addresses are written out or added up here, and most pointers are read by a local
 * helper, which keeps the fixture from merely confirming itself.
 */
#include "monsters/MonsterTable.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Monster `index`'s pointer, low byte first, read here apart from the fixture's own reading.
std::uint16_t PointerAt(const RomImage& image, int index) {
    // Two bytes per entry: monster 16's pointer is at 0x1AC30 and 0x1AC31.
    const std::size_t slot = 0x1AC10 + 2 * std::size_t(index);
    return static_cast<std::uint16_t>(image[slot] | image[slot + 1] << 8);
}

using fixture::NumberedValues;

TEST(MonsterFixtureTest, RecordBytesFollowTheLayout) {
    const MonsterValues full = NumberedValues(0x05);
    const MonsterValues shortLayout = NumberedValues(0x0F);
    // NumberedValues gives field n the value 0x40 + n, apart from field 10. Five bytes end before
    // field 10, so the layout makes no difference here.
    EXPECT_EQ(fixture::MonsterRecordBytes(5, shortLayout),
              (std::vector<std::uint8_t>{0x40, 0x41, 0x42, 0x43, 0x44}));
    EXPECT_EQ(fixture::MonsterRecordBytes(12, full),
              (std::vector<std::uint8_t>{0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49,
                                         0x05, 0x4B}));
    // 0x0F in field 10 drops field 11, so position 11 holds field 12, 0x4C, instead of 0x4B.
    EXPECT_EQ(fixture::MonsterRecordBytes(12, shortLayout),
              (std::vector<std::uint8_t>{0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49,
                                         0x0F, 0x4C}));
    EXPECT_EQ(fixture::MonsterRecordBytes(31, full).size(), 31u);
    // Without field 11, fields 0 to 30 fill only 30 of the 31 bytes.
    EXPECT_EQ(fixture::MonsterRecordBytes(31, shortLayout).size(), 30u);
    EXPECT_EQ(fixture::MonsterRecordBytes(31, shortLayout).back(), 0x40 + 30);
}

TEST(MonsterFixtureTest, LaysRecordsOutBackToBack) {
    const RomImage original = fixture::PatternedImage(0x1234);
    RomImage image = original;
    fixture::LayOutMonsters(image);

    std::uint32_t expectedPointer = 0xAE00;
    for (int index = 0; index < kMonsterCount; ++index) {
        SCOPED_TRACE(index);
        // Stops at the first wrong pointer: field 10 is read below at the expected address, which
        // means nothing if the record lies elsewhere.
        ASSERT_EQ(PointerAt(image, index), expectedPointer);
        const int length = MonsterRecordLength(static_cast<MonsterIndex>(index));
        if (length > 10) {
            const std::uint8_t field10 = image[0x10010 + expectedPointer + 10];
            // Odd-numbered monsters get the short layout and even ones the full, so one image
            // holds both.
            EXPECT_EQ(field10 == 0x0F, index % 2 == 1);
        }
        expectedPointer += length;
    }
    // 4526 bytes of records after the table, and nothing written past them.
    EXPECT_EQ(expectedPointer, 0xAE00u + 4526u);
    EXPECT_EQ(PointerAt(image, 1), 0xAE05);    // after monster 0's 5 bytes
    EXPECT_EQ(PointerAt(image, 16), 0xAEA4);   // after the 164 bytes of monsters 0 to 15
    EXPECT_EQ(PointerAt(image, 255), 0xBFA9);  // its 5 bytes end the 4526
    EXPECT_EQ(fixture::PointerIn(image, 16), 0xAEA4);
    EXPECT_EQ(fixture::RecordOffsetIn(image, 16), 0x1AEB4u);
    // The bounds are the pointer table's first byte and the end of the last record, 0x1BFBE.
    for (const std::size_t offset : fixture::ChangedOffsets(original, image)) {
        EXPECT_GE(offset, 0x1AC10u);
        EXPECT_LT(offset, 0x10010u + expectedPointer);
    }
}

// The fixture lays records down by its own rules; reading them back through the record codec
// checks the two against each other, in both layouts, at every length.
TEST(MonsterFixtureTest, SetValuesAgreeWithTheRecordCodec) {
    RomImage laidOut = fixture::PatternedImage(0x4321);
    fixture::LayOutMonsters(laidOut);
    for (const std::uint8_t field10 : {std::uint8_t{0x05}, std::uint8_t{0x0F}}) {
        const MonsterValues values = NumberedValues(field10);
        for (int index = 0; index < kMonsterCount; ++index) {
            SCOPED_TRACE(testing::Message()
                         << "monster " << index << ", field 10 = " << int(field10));
            const auto monster = static_cast<MonsterIndex>(index);
            // A fresh copy for each monster, so the comparison below sees one record's change
            // alone.
            RomImage bySetter = laidOut;
            fixture::SetMonsterValues(bySetter, index, values);

            const MonsterRecord record = ReadMonsterRecord(bySetter, monster);
            const int length = MonsterRecordLength(monster);
            for (int field = 0; field < kMonsterFieldCount; ++field) {
                if (FieldPresent(length, values, field)) {
                    EXPECT_EQ(record.values[field], values[field]) << field;
                }
            }

            RomImage byCodec = laidOut;
            // Starting from the record just read carries its pointer along; only the values are
            // replaced.
            MonsterRecord written = record;
            written.values = values;
            WriteMonsterRecord(byCodec, monster, written);
            EXPECT_TRUE(fixture::ChangedOffsets(bySetter, byCodec).empty());
        }
    }
}

}  // namespace
