// The working image's CRC32 kept up to date from the bytes that changed since the last image.
#include "changes/ImageCrc.h"
#include "tests/support/RomFixture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

namespace {

// The reference value: zlib's CRC32 over the whole image except its 16-byte header, computed
// afresh at each call.
std::uint32_t ZlibCrcAfterHeader(const RomImage& image) {
    return static_cast<std::uint32_t>(
        crc32(0, image.data() + 16, static_cast<uInt>(image.size() - 16)));
}

// Each change is made to the image the one before left, and the CRC asked for after each.
TEST(ImageCrcTest, FollowsEveryChangeAsAWholeSumWouldGiveIt) {
    struct Change {
        const char* what;
        std::function<void(RomImage&)> make;
    };
    const RomImage start = fixture::PatternedImage(0xC4C);
    // The order counts, since each change starts from the image the last one left. The header
    // change alters byte 3, before the summed part, so the CRC must stay as it was.
    const Change changes[] = {
        {"nothing", [](RomImage&) {}},
        {"one byte", [](RomImage& image) { image[0x21DB5] ^= 0x08; }},
        {"the header only", [](RomImage& image) { image[3] ^= 0xFF; }},
        {"the first byte after the header", [](RomImage& image) { image[16] ^= 0x01; }},
        {"the last byte", [](RomImage& image) { image[kRomSize - 1] ^= 0x80; }},
        {"a byte and its neighbours, in a run",
         [](RomImage& image) {
             for (std::size_t i = 0x30000; i < 0x30010; ++i) {
                 image[i] += 1;
             }
         }},
        {"32 runs",
         [](RomImage& image) {
             // Offsets 100 apart never touch, so each changed byte is a run of its own.
             for (std::size_t i = 0; i < 32; ++i) {
                 image[0x1000 + 100 * i] ^= 0x5A;
             }
         }},
        {"33 runs",
         [](RomImage& image) {
             // One run more than the case before, so both sides of 32 are covered.
             for (std::size_t i = 0; i < 33; ++i) {
                 image[0x2000 + 100 * i] ^= 0xA5;
             }
         }},
        {"a run of 4096 bytes",
         [](RomImage& image) {
             for (std::size_t i = 0x40000; i < 0x41000; ++i) {
                 image[i] ^= 0x11;
             }
         }},
        {"a run of 4097 bytes",
         [](RomImage& image) {
             // The end is 0x1001 past the start, 4097 bytes, one more than the run above.
             for (std::size_t i = 0x50000; i < 0x51001; ++i) {
                 image[i] ^= 0x22;
             }
         }},
        {"back to the start", [&start](RomImage& image) { image = start; }},
        {"another image", [](RomImage& image) { image = fixture::PatternedImage(0xD1FF); }},
    };
    // One object serves all the changes, so from the second call on it has an earlier image to
    // work from; a new one each time would test only the first sum.
    ImageCrc crc;
    RomImage image = start;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make(image);
        EXPECT_EQ(crc.Of(image), ZlibCrcAfterHeader(image));
    }
}

}  // namespace
