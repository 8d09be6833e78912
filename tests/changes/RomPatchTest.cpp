/*
 * Checks patches at the level of whole ROM images: making one from two images, applying one to an
 * image, and telling the format from the first bytes, a file name or a format name. Applying gives
 * either an image or a refusal text, and a patch whose result is not the size of a ROM image is
 * refused even if it is well formed.
 */
#include "changes/RomPatch.h"
#include "tests/support/RomFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray Bytes(const RomImage& image) {
    return fixture::Bytes(image);
}

// The image every patch below is applied to, and the same image with three bytes changed.
RomImage Opened() {
    // The tests call this several times and compare the results, so it must give an equal image
    // each time.
    return fixture::PatternedImage(0x0BE7);
}

RomImage Edited() {
    RomImage image = Opened();
    // The edits include the image's last byte. Each value must differ from the fixture's byte at
    // that offset, or the round trip would find fewer changed offsets.
    image[0x10] = 0x4E;
    image[0x34BD1] = 0x1C;
    image[kRomSize - 1] = 0x99;
    return image;
}

// An IPS patch of one record: `bytes` at `offset`.
QByteArray IpsRecord(std::uint32_t offset, const QByteArray& bytes) {
    // Offset and size are written high byte first, each cast keeping the low eight bits: 0xFFFFFE
    // becomes FF FF FE. The bytes must not be empty, since size 0 would mean a run, and must not
    // exceed 0xFFFF.
    QByteArray patch = "PATCH";
    patch.append(static_cast<char>(offset >> 16));
    patch.append(static_cast<char>(offset >> 8));
    patch.append(static_cast<char>(offset));
    patch.append(static_cast<char>(bytes.size() >> 8));
    patch.append(static_cast<char>(bytes.size()));
    return patch + bytes + "EOF";
}

struct RefusedPatch {
    const char* name;
    std::function<QByteArray()> patch;
    const char* refusal;  // a part of the message
};

// The sizes in the messages follow from the patches: 0xFFFFFE + 2 is 16777216, the bytes 00 01 00
// after the marker are 256, and 393232 + 4 is 393236. Chopping four bytes off the IPS patch takes
// the marker and the end of the last record.
const RefusedPatch kRefused[] = {
    {"BpsForAnotherRom",
     [] { return CreatePatch(PatchFormat::kBps, fixture::PatternedImage(1), Edited()); },
     "the BPS patch was made for another file: source CRC32 "},
    {"TruncatedBps", [] { return CreatePatch(PatchFormat::kBps, Opened(), Edited()).chopped(3); },
     "the BPS patch is damaged"},
    {"TruncatedIps", [] { return CreatePatch(PatchFormat::kIps, Opened(), Edited()).chopped(4); },
     "the IPS patch is cut short"},
    {"IpsGrowingTheRomTo16MiB", [] { return IpsRecord(0xFFFFFE, "ab"); },
     "the patch makes a file of 16777216 bytes, not a ROM image of 393232 (0x60010) bytes"},
    {"IpsTruncatingTheRom", [] { return QByteArray("PATCHEOF\x00\x01\x00", 11); },
     "the patch makes a file of 256 bytes, not a ROM image of 393232 (0x60010) bytes"},
    {"BpsMakingAnotherSize",
     [] {
         // Byte arrays are passed here because the target is four bytes longer than an image.
         return CreatePatch(PatchFormat::kBps, Bytes(Opened()),
                            Bytes(Opened()) + QByteArray("tail"));
     },
     "the patch makes a file of 393236 bytes"},
    {"NeitherFormat",
     [] {
         // The literal is in two pieces because the E of "EOF" is a hex digit and would be read as
         // part of the escape before it.
         return QByteArray(
             "PATCX\x00\x00\x00"
             "EOF",
             11);
     },
     "cannot tell the format of the patch: it starts with neither \"PATCH\" (IPS) nor "
     "\"BPS1\" (BPS)"},
    {"Empty", [] { return QByteArray(); }, "cannot tell the format of the patch"},
};

class RefusedImagePatchTest : public testing::TestWithParam<RefusedPatch> {};

// A refusal comes back as text in the result, not as an exception, and the image must then be
// absent.
TEST_P(RefusedImagePatchTest, IsRefusedSayingWhyAndMakesNoImage) {
    const PatchedImage patched = ApplyPatchToImage(Opened(), GetParam().patch());
    EXPECT_FALSE(patched.image.has_value());
    EXPECT_TRUE(patched.refusal.contains(QString::fromUtf8(GetParam().refusal)))
        << patched.refusal.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Patches, RefusedImagePatchTest, testing::ValuesIn(kRefused),
                         [](const auto& info) { return info.param.name; });

class ImagePatchRoundTripTest : public testing::TestWithParam<PatchFormat> {};

TEST_P(ImagePatchRoundTripTest, APatchOfTheChangesMakesTheWorkingImageOfTheOpenedOne) {
    const QByteArray patch = CreatePatch(GetParam(), Opened(), Edited());
    EXPECT_TRUE(patch.startsWith(GetParam() == PatchFormat::kIps ? "PATCH" : "BPS1"));
    const PatchedImage patched = ApplyPatchToImage(Opened(), patch);
    ASSERT_TRUE(patched.image.has_value()) << patched.refusal.toStdString();
    EXPECT_TRUE(patched.refusal.isEmpty());
    // The list must match exactly, so a stray change elsewhere fails as well. Offsets do not show
    // the new values, so one of them is checked next.
    EXPECT_EQ(fixture::ChangedOffsets(Opened(), *patched.image),
              (std::vector<std::size_t>{0x10, 0x34BD1, kRomSize - 1}));
    EXPECT_EQ((*patched.image)[0x34BD1], 0x1C);
}

INSTANTIATE_TEST_SUITE_P(Formats, ImagePatchRoundTripTest,
                         testing::Values(PatchFormat::kIps, PatchFormat::kBps),
                         [](const auto& info) {
                             return info.param == PatchFormat::kIps ? "Ips" : "Bps";
                         });

// The whole signature is needed, in capitals: "BPS" without its 1 and "patch" give no format.
TEST(PatchFormatTest, TheFirstBytesDecideTheFormat) {
    EXPECT_EQ(PatchFormatOf("PATCH"), PatchFormat::kIps);
    EXPECT_EQ(PatchFormatOf("BPS1\x80"), PatchFormat::kBps);
    EXPECT_EQ(PatchFormatOf("BPS"), std::nullopt);
    EXPECT_EQ(PatchFormatOf("patch"), std::nullopt);
    EXPECT_EQ(PatchFormatOf(""), std::nullopt);
}

// Case does not matter, but only the last extension of the file's own name counts, not an earlier
// one or a directory's.
TEST(PatchFormatTest, AFileNameGivesItsFormatByItsExtension) {
    EXPECT_EQ(PatchFormatOfFileName(u"hack.ips"), PatchFormat::kIps);
    EXPECT_EQ(PatchFormatOfFileName(u"/tmp/Hack.BPS"), PatchFormat::kBps);
    EXPECT_EQ(PatchFormatOfFileName(u"hack.bps.txt"), std::nullopt);
    EXPECT_EQ(PatchFormatOfFileName(u"dir.ips/hack"), std::nullopt);
    EXPECT_EQ(PatchFormatOfFileName(u"-"), std::nullopt);
    EXPECT_EQ(PatchFormatNamed(u"Ips"), PatchFormat::kIps);
    EXPECT_EQ(PatchFormatNamed(u"ups"), std::nullopt);
}

}  // namespace
