#include "monsters/MonsterRecordCopy.h"
#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint16_t kPointer = 0x3000;
constexpr std::size_t kOffset = 0x13010;  // kPointer + 0x10010

using fixture::NumberedBytes;

// An image holding monster `index`'s record at kOffset, and a copy filled from it.
struct Filled {
    Filled(int index, const std::vector<std::uint8_t>& bytes) {
        image = fixture::PatternedImage(0xFACE);
        fixture::PlaceMonsterRecord(image, index, kPointer, bytes);
        copy.Fill(image);
    }
    RomImage image{};
    MonsterRecordCopy copy;
};

void ExpectImageHolds(const RomImage& image, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_EQ(image[kOffset + i], bytes[i]) << "position " << i;
    }
}

TEST(MonsterRecordCopyTest, FillReadsEveryRecordThroughItsPointer) {
    const Filled filled(16, NumberedBytes(25, 0x05));
    const MonsterRecord& record = filled.copy.Record(16);
    EXPECT_EQ(record.pointer, kPointer);
    EXPECT_EQ(record.values[0], 0xA0);
    EXPECT_EQ(record.values[11], 0xAB);
    EXPECT_EQ(record.values[24], 0xB8);
    EXPECT_TRUE(filled.copy.FieldPresent(16, 11));
    EXPECT_FALSE(filled.copy.FieldPresent(16, 25));
    // Another monster keeps its own pointer.
    EXPECT_EQ(filled.copy.Record(17).pointer, fixture::PointerIn(filled.image, 17));
}

TEST(MonsterRecordCopyTest, PresenceFollowsTheCopysLayout) {
    const Filled filled(16, NumberedBytes(25, 0x0F));
    EXPECT_FALSE(filled.copy.FieldPresent(16, 11));
    EXPECT_TRUE(filled.copy.FieldPresent(16, 25));
    EXPECT_EQ(filled.copy.Record(16).values[12], 0xAB);
}

TEST(MonsterRecordCopyTest, SaveWritesEachPresentFieldAtItsPosition) {
    struct Case {
        int index;
        std::uint8_t field10;
        std::vector<std::uint8_t> written;  // from kOffset
    };
    const Case cases[] = {
        {0, 0x05, {0xC0, 0xC1, 0xC2, 0xC3, 0xC4}},
        {34, 0x05, {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0x05, 0xCB}},
        {34, 0x0F, {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0x0F, 0xCC}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "monster " << c.index << ", field 10 " << +c.field10);
        const int length = MonsterRecordLength(static_cast<MonsterIndex>(c.index));
        Filled filled(c.index, NumberedBytes(length, c.field10));
        MonsterFieldBytes bytes;
        for (int field = 0; field < kMonsterFieldCount; ++field) {
            bytes[field] = static_cast<std::uint8_t>(0xC0 + field);
        }
        bytes[10] = c.field10;

        RomImage expected = filled.image;
        std::copy(c.written.begin(), c.written.end(), expected.begin() + kOffset);
        filled.copy.Save(filled.image, static_cast<MonsterIndex>(c.index), bytes);
        EXPECT_EQ(fixture::ChangedOffsets(expected, filled.image), std::vector<std::size_t>{});
        EXPECT_EQ(filled.copy.Record(static_cast<MonsterIndex>(c.index)).values[4], 0xC4);
    }
}

TEST(MonsterRecordCopyTest, AFieldWithoutAByteWritesTheCopysValueBack) {
    Filled filled(16, NumberedBytes(25, 0x05));
    const RomImage read = filled.image;
    filled.image[kOffset + 8] = 0x11;  // changed behind the copy's back
    MonsterFieldBytes bytes{};
    bytes[9] = 0x99;
    filled.copy.Save(filled.image, 16, bytes);

    RomImage expected = read;
    expected[kOffset + 9] = 0x99;
    EXPECT_EQ(fixture::ChangedOffsets(expected, filled.image), std::vector<std::size_t>{});
    EXPECT_EQ(filled.copy.Record(16).values[8], 0xA8);
    EXPECT_EQ(filled.copy.Record(16).values[9], 0x99);
}

TEST(MonsterRecordCopyTest, SwitchingToTheShortLayoutMovesLaterFieldsDown) {
    Filled filled(16, NumberedBytes(25, 0x05));  // fields 0 to 24
    MonsterFieldBytes bytes{};
    bytes[10] = 0x0F;
    const RomImage before = filled.image;
    filled.copy.Save(filled.image, 16, bytes);

    // Fields 12 to 24 move to positions 11 to 23; field 25 comes in at position 24, where it
    // keeps the byte there.
    ExpectImageHolds(filled.image,
                     {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0x0F, 0xAC, 0xAD,
                      0xAE, 0xAF, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB8});
    for (std::size_t offset : fixture::ChangedOffsets(before, filled.image)) {
        EXPECT_TRUE(offset >= kOffset + 10 && offset < kOffset + 24) << std::hex << offset;
    }
    const MonsterRecord& record = filled.copy.Record(16);
    EXPECT_FALSE(filled.copy.FieldPresent(16, 11));
    EXPECT_EQ(record.values[12], 0xAC);
    EXPECT_EQ(record.values[25], 0xB8);
}

TEST(MonsterRecordCopyTest, SwitchingToTheFullLayoutBringsDefenseInWithTheByteThere) {
    Filled filled(34, NumberedBytes(12, 0x0F));  // fields 0 to 10 and 12
    MonsterFieldBytes bytes{};
    bytes[10] = 0x05;
    bytes[11] = 0x77;  // Defense had no control to type into
    filled.copy.Save(filled.image, 34, bytes);

    ExpectImageHolds(filled.image,
                     {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0x05, 0xAB});
    EXPECT_EQ(filled.copy.Record(34).values[11], 0xAB);
    EXPECT_FALSE(filled.copy.FieldPresent(34, 12));
}

TEST(MonsterRecordCopyTest, Field20BroughtInByALayoutSwitchKeepsTheByteThere) {
    // Monster 195 has 20 bytes: fields 0 to 19 in the full layout, 0 to 10 and 12 to 20 in the
    // short one.
    Filled filled(195, NumberedBytes(20, 0x05));
    ASSERT_FALSE(filled.copy.FieldPresent(195, kResistanceField));
    MonsterFieldBytes bytes{};
    bytes[10] = 0x0F;
    bytes[kResistanceField] = 0x00;  // what cleared, disabled resistance boxes and selector compose
    filled.copy.Save(filled.image, 195, bytes);

    EXPECT_EQ(filled.image[kOffset + 18], 0xB3);  // field 19, moved down
    EXPECT_EQ(filled.image[kOffset + 19], 0xB3);  // field 20, the byte as it was
    EXPECT_EQ(filled.copy.Record(195).values[kResistanceField], 0xB3);
}

TEST(MonsterRecordCopyTest, AfterASaveTheCopyMatchesTheImage) {
    Filled filled(23, NumberedBytes(31, 0x05));
    MonsterFieldBytes bytes{};
    bytes[10] = 0x0F;
    bytes[30] = 0x3C;
    filled.copy.Save(filled.image, 23, bytes);

    MonsterRecordCopy reread;
    reread.Fill(filled.image);
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        if (filled.copy.FieldPresent(23, field)) {
            EXPECT_EQ(filled.copy.Record(23).values[field], reread.Record(23).values[field])
                << "field " << field;
        }
    }
    EXPECT_EQ(filled.image[kOffset + 29], 0x3C);
    EXPECT_EQ(filled.image[kOffset + 30], 0xBE);  // no field in the short layout
}

TEST(MonsterRecordCopyTest, RecordsThatShareSavedBytesAreReadAgain) {
    Filled filled(16, NumberedBytes(25, 0x05));  // 25 bytes from kOffset
    // 18 has the very same record, 20 begins inside it, 21 ends inside it, 24 begins right after.
    const int sharing[] = {18, 20, 21};
    const int shifts[] = {0, 20, -20};
    for (std::size_t i = 0; i < std::size(sharing); ++i) {
        fixture::ShareMonsterRecord(filled.image, sharing[i], 16, shifts[i]);
    }
    fixture::ShareMonsterRecord(filled.image, 24, 16, 25);
    filled.copy.Fill(filled.image);
    const std::uint8_t unshared = filled.image[kOffset + 25 + 3];
    filled.image[kOffset + 25 + 3] ^= 0xFF;  // changed behind the copy's back, outside record 16

    MonsterFieldBytes bytes{};
    bytes[2] = 0x55;   // inside 21's record
    bytes[8] = 0x77;   // shared with 18 alone
    bytes[22] = 0x66;  // inside 20's record
    filled.copy.Save(filled.image, 16, bytes);
    const RomImage saved = filled.image;
    EXPECT_EQ(filled.copy.Record(18).values[8], 0x77);
    EXPECT_EQ(filled.copy.Record(20).values[2], 0x66);
    EXPECT_EQ(filled.copy.Record(24).values[3], unshared);  // not read again

    // Saving the others unchanged afterwards puts none of the old bytes back.
    for (const int index : sharing) {
        SCOPED_TRACE(index);
        filled.copy.Save(filled.image, static_cast<MonsterIndex>(index), MonsterFieldBytes{});
        EXPECT_EQ(fixture::ChangedOffsets(saved, filled.image), std::vector<std::size_t>{});
    }
}

}  // namespace
