/*
 * Checks what is reported about a ROM file: the decoded header, the checksums with and without it,
 * and warnings. Most inputs are a 16-byte header made by hand, with or without data after it.
 */
#include "changes/RomInfo.h"
#include "tests/support/RomFixture.h"

#include <gtest/gtest.h>

namespace {

// Bytes not given stay zero. At most 16 may be given.
QByteArray Header(std::initializer_list<int> bytes) {
    QByteArray header(16, '\0');
    int i = 0;
    for (const int byte : bytes) {
        header[i++] = static_cast<char>(byte);
    }
    return header;
}

TEST(RomInfoTest, DecodesAnInesHeader) {
    QByteArray rom = fixture::Bytes(fixture::PatternedImage());
    // Replacing 16 bytes by 16 keeps the file's size, so no warning is due. The sizes are 16 units
    // of 16 KiB and 16 of 8 KiB; in 0x13 the high digit is the mapper's low digit, bit 0 the
    // vertical mirroring and bit 1 the battery.
    rom.replace(0, 16, Header({'N', 'E', 'S', 0x1A, 0x10, 0x10, 0x13, 0x00}));
    const RomInfo info = DescribeRom(rom);
    ASSERT_TRUE(info.header.has_value());
    EXPECT_TRUE(info.header->signature);
    EXPECT_FALSE(info.header->nes20);
    EXPECT_EQ(info.header->prgBytes, 256u * 1024);
    EXPECT_EQ(info.header->chrBytes, 128u * 1024);
    EXPECT_EQ(info.header->mapper, 1);
    EXPECT_EQ(info.header->mirroring, "vertical");
    EXPECT_TRUE(info.header->battery);
    EXPECT_FALSE(info.header->trainer);
    EXPECT_TRUE(info.warnings.isEmpty());
}

TEST(RomInfoTest, DecodesNes20MapperAndSizes) {
    // The mapper 0x154 is put together from three bytes: 4 from 0x4C, 5 from 0x58 and 1 from the
    // low digit of 0x31, whose high digit is the submapper 3. The 1 in 0x10 extends the CHR count
    // from 0x01 to 0x101.
    const RomInfo info = DescribeRom(
        Header({'N', 'E', 'S', 0x1A, 0x02, 0x01, 0x4C, 0x58, 0x31, 0x10}) + QByteArray(100, 'x'));
    ASSERT_TRUE(info.header.has_value());
    EXPECT_TRUE(info.header->nes20);
    EXPECT_EQ(info.header->mapper, 0x154);
    EXPECT_EQ(info.header->submapper, 3);
    EXPECT_EQ(info.header->prgBytes, 2u * 16384);
    EXPECT_EQ(info.header->chrBytes, 0x101u * 8192);
    EXPECT_EQ(info.header->mirroring, "four-screen");
    EXPECT_TRUE(info.header->trainer);
}

TEST(RomInfoTest, ChecksumsMatchKnownValues) {
    // Published check values: CRC32 of "123456789" is cbf43926.
    const Checksums sums = ChecksumsOf("123456789");
    EXPECT_EQ(sums.crc32, "cbf43926");
    EXPECT_EQ(sums.md5, "25f9e794323b453885f5181f1b624d0b");
    EXPECT_EQ(sums.sha1, "f7c3bc1d808e04732adf679965ccc34ca7ae3441");
    const RomInfo info = DescribeRom(Header({'N', 'E', 'S', 0x1A}) + "123456789");
    EXPECT_EQ(info.withoutHeader.crc32, "cbf43926");
}

TEST(RomInfoTest, WarnsAboutWrongSizeAndMissingSignature) {
    // A hundred bytes are enough for a header, so it is the signature that is missed.
    const RomInfo info = DescribeRom(QByteArray(100, 'x'));
    ASSERT_EQ(info.warnings.size(), 2);
    EXPECT_TRUE(info.warnings[0].contains("100 bytes long")) << info.warnings[0].toStdString();
    EXPECT_TRUE(info.warnings[1].contains("no iNES signature"));

    const RomInfo tiny = DescribeRom("NES");
    EXPECT_FALSE(tiny.header.has_value());
    EXPECT_TRUE(tiny.warnings.last().contains("too short for an iNES header"));
    // Nothing is left after the header, and the CRC32 of no bytes is 0.
    EXPECT_EQ(tiny.withoutHeader.crc32, "00000000");
}

}  // namespace
