/*
 * Checks the IPS and BPS creators and appliers against each other and against the reference
 * appliers. Each file pair in kCases becomes a patch that must give the modified file under both
 * appliers, so a mistake shared by a creator and its own applier still shows. Malformed patches,
 * written by hand or made by spoiling good ones, must raise a ChangeError whose message contains
 * the expected text. The other tests bound the patch size for long runs and pin exact bytes and
 * offsets.
 */
#include "changes/BpsPatch.h"
#include "changes/ChangeError.h"
#include "changes/IpsPatch.h"
#include "tests/changes/PatchReference.h"
#include "tests/support/RomFixture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

namespace {

// The same size and seed give the same bytes on every run. The top byte of the state is used
// because the low bits of such a generator repeat quickly: with an odd factor and an odd increment
// the lowest one just alternates.
QByteArray Patterned(qsizetype size, std::uint32_t seed) {
    QByteArray bytes(size, '\0');
    std::uint32_t state = seed;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// The files come from a function, so the 5 MiB arrays are built when a test asks for them and not
// while the table is set up.
struct PatchCase {
    const char* name;
    std::function<std::pair<QByteArray, QByteArray>()> files;  // original, modified
};

// A 5 MiB file reaches past the offset 0x454F46 that IPS cannot start a record at.
constexpr qsizetype kLarge = qsizetype{5} * 1024 * 1024;
// As three big-endian bytes this offset is 45 4F 46, the letters "EOF", so a reader would take a
// record starting here for the end marker.
constexpr qsizetype kEof = 0x454F46;

// The edit works on a second QByteArray, which detaches from the shared data on its first write,
// so the original keeps its bytes.
std::pair<QByteArray, QByteArray> Edited(qsizetype size,
                                         const std::function<void(QByteArray&)>& edit) {
    const QByteArray original = Patterned(size, 7);
    QByteArray modified = original;
    edit(modified);
    return {original, modified};
}

// Inverting makes every byte in the range differ from the original; a fixed value could match it
// in places. The range must lie inside the array.
void Flip(QByteArray& bytes, qsizetype from, qsizetype count) {
    for (qsizetype i = from; i < from + count; ++i) {
        bytes[i] = static_cast<char>(~bytes[i]);
    }
}

// The cases put changes where a creator has to decide something: around the "EOF" offset, past the
// FFFF limit of a record, at runs next to other changes, and where the lengths differ. In
// RawRecordSplitAtTheEofOffset the change starts FFFF bytes before kEof, so a first record of full
// length would make the next one start exactly at the forbidden offset.
const PatchCase kCases[] = {
    {"RomEdits",
     [] {
         const QByteArray rom = fixture::Bytes(fixture::PatternedImage());
         QByteArray edited = rom;
         Flip(edited, 0x34BD1, 1);
         Flip(edited, 0x1AE20, 20);
         // 0x5FFFF + 0x11 is 0x60010, so this change runs up to the last byte of the image.
         Flip(edited, 0x5FFFF, 0x11);
         return std::pair{rom, edited};
     }},
    {"Identical", [] { return Edited(4096, [](QByteArray&) {}); }},
    {"ChangeAtTheEofOffset",
     [] { return Edited(kLarge, [](QByteArray& b) { Flip(b, kEof, 1); }); }},
    {"ChangeEndingBeforeTheEofOffset",
     [] { return Edited(kLarge, [](QByteArray& b) { Flip(b, kEof - 3, 3); }); }},
    {"ChangesAcrossTheEofOffset",
     [] { return Edited(kLarge, [](QByteArray& b) { Flip(b, kEof - 2, 5); }); }},
    {"RunStartingAtTheEofOffset",
     [] {
         return Edited(kLarge, [](QByteArray& b) { b.replace(kEof, 100, QByteArray(100, 'R')); });
     }},
    {"RawRecordSplitAtTheEofOffset",
     [] { return Edited(kLarge, [](QByteArray& b) { Flip(b, kEof - 0xFFFF, 0x10005); }); }},
    {"RunLongerThanFFFF",
     [] {
         // 0x2345F bytes do not fit in two records: FFFF twice leaves 0x3461.
         return Edited(
             kLarge, [](QByteArray& b) { b.replace(0x100000, 0x2345F, QByteArray(0x2345F, 'Z')); });
     }},
    {"ChangedBytesLongerThanFFFF",
     [] { return Edited(1 << 20, [](QByteArray& b) { Flip(b, 0x1000, 0x2A000); }); }},
    {"RunsInsideChanges",
     [] {
         // The zeros at 120 to 133 lie inside the flipped bytes 100 to 139, and the run at 300 to
         // 308 touches the flipped bytes 309 to 313, so runs and plain bytes meet without a gap.
         return Edited(1 << 16, [](QByteArray& b) {
             Flip(b, 100, 40);
             b.replace(120, 14, QByteArray(14, '\0'));  // a run in the middle of a change
             b.replace(300, 9, QByteArray(9, '\1'));    // a run at a change's start
             Flip(b, 309, 5);
             b.replace(500, 4, QByteArray(4, '\2'));  // a short run on its own
         });
     }},
    {"NearbyChangesWithSmallGaps",
     [] {
         return Edited(1 << 16, [](QByteArray& b) {
             // Changes at 1000, 1003 and so on to 1099 leave gaps of two equal bytes, less than
             // the five bytes of offset and size that a new IPS record costs.
             for (qsizetype i = 1000; i < 1100; i += 3) {
                 Flip(b, i, 1);
             }
         });
     }},
    {"ModifiedIsShorter",
     [] {
         const QByteArray original = Patterned(1 << 16, 3);
         QByteArray modified = original.first(40000);
         // The last ten of the 40000 bytes change, so the edit reaches right up to the cut.
         Flip(modified, 39990, 10);
         return std::pair{original, modified};
     }},
    {"ModifiedIsLonger",
     [] {
         const QByteArray original = Patterned(1 << 16, 3);
         // The file grows by 0x12000 zeros, more than one record holds, and then by 50 bytes that
         // form no long run.
         return std::pair{original, original + QByteArray(0x12000, '\0') + Patterned(50, 9)};
     }},
    {"FromAnEmptyFile",
     [] {
         // With an empty source there is nothing to copy from, and 70000 bytes need more than one
         // IPS record.
         return std::pair{QByteArray(), Patterned(70000, 5)};
     }},
};

class PatchRoundTripTest : public testing::TestWithParam<PatchCase> {};

// The program's applier reports a bad patch by throwing, the reference by an empty optional, which
// is why the second result is asserted before it is read.
TEST_P(PatchRoundTripTest, IpsGivesTheModifiedFileUnderBothAppliers) {
    const auto [original, modified] = GetParam().files();
    const QByteArray patch = CreateIps(original, modified);
    EXPECT_EQ(ApplyIps(original, patch), modified);
    const auto reference = reference::ApplyIps(original, patch);
    ASSERT_TRUE(reference.has_value());
    EXPECT_EQ(*reference, modified);
}

TEST_P(PatchRoundTripTest, BpsGivesTheModifiedFileUnderBothAppliers) {
    const auto [original, modified] = GetParam().files();
    const QByteArray patch = CreateBps(original, modified);
    EXPECT_EQ(ApplyBps(original, patch), modified);
    const auto reference = reference::ApplyBps(original, patch);
    ASSERT_TRUE(reference.has_value());
    EXPECT_EQ(*reference, modified);
}

// GoogleTest puts the returned name into the test's name, so the names in the table must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, PatchRoundTripTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(PatchSizeTest, LongRunsCostAFewRecordsOrActions) {
    const auto [original, modified] = Edited(kLarge, [](QByteArray& b) {
        b.replace(0x100000, qsizetype{3} * 0xFFFF, QByteArray(qsizetype{3} * 0xFFFF, 'Z'));
    });
    // Three run-length records of at most FFFF bytes each.
    EXPECT_LE(CreateIps(original, modified).size(), 5 + 3 * 8 + 3);
    // BPS can express the run as one written byte and a TargetCopy that overlaps its own output;
    // the header and checksums alone take 16 bytes.
    EXPECT_LT(CreateBps(original, modified).size(), 64);
}

TEST(PatchSizeTest, TheTruncationExtensionRecordsTheShorterLength) {
    const QByteArray original = Patterned(1000, 1);
    const QByteArray patch = CreateIps(original, original.first(0x123));
    // 0x123 follows the marker as 00 01 23. The length 11 is given because the literal holds a
    // zero byte, where a C string would end.
    EXPECT_EQ(patch, QByteArray("PATCHEOF\x00\x01\x23", 11));
}

// A BPS patch from its parts, with a correct patch checksum.
QByteArray Bps(qsizetype sourceSize, qsizetype targetSize, const QByteArray& actions,
               const QByteArray& source, const QByteArray& target) {
    // The reverse of the reference's decode. For 256 the low bits give 00 and leave 2, which drops
    // to 1 and is written as 81. Without the decrement the reader's added shift would make the
    // number too large.
    const auto number = [](std::uint64_t value) {
        QByteArray out;
        for (;;) {
            const char low = static_cast<char>(value & 0x7F);
            value >>= 7;
            if (value == 0) {
                return out + static_cast<char>(0x80 | low);
            }
            out += low;
            --value;
        }
    };
    const auto le32 = [](uLong crc) {
        QByteArray out;
        for (int i = 0; i < 4; ++i) {
            out += static_cast<char>((crc >> (8 * i)) & 0xFF);
        }
        return out;
    };
    const auto crc = [](const QByteArray& b) {
        return crc32(0, reinterpret_cast<const Bytef*>(b.constData()), static_cast<uInt>(b.size()));
    };
    // The patch checksum is added last because it covers the two before it. As it is correct, a
    // bad action gets past the damage check and reaches the check under test.
    QByteArray patch = "BPS1" + number(sourceSize) + number(targetSize) + number(0) + actions +
                       le32(crc(source)) + le32(crc(target));
    return patch + le32(crc(patch));
}

// The flag bps picks the applier, the function gets the source so that it can use its size and
// checksum, and message is a part of the expected text.
struct BadPatch {
    const char* name;
    bool bps;
    std::function<QByteArray(const QByteArray& source)> patch;
    const char* message;
};

QByteArray Source() {
    return Patterned(256, 11);
}

// The IPS literals carry their lengths because they contain zero bytes. IpsWithoutEof holds one
// whole record and then stops, while IpsRecordCutShort promises 9 bytes and has one. In the BPS
// actions, 8E is a SourceCopy of 4 bytes and 58 83 decodes to 600, an offset of +300; 8F 80 is a
// TargetCopy of 4 bytes from offset 0 while nothing is written; 8C is a SourceRead of 4 bytes
// where the target needs 8.
const BadPatch kBadPatches[] = {
    {"IpsWithoutHeader", false, [](const QByteArray&) { return QByteArray("PATCX"); },
     "not an IPS patch"},
    {"IpsWithoutEof", false,
     [](const QByteArray&) { return QByteArray("PATCH\0\0\x10\0\x01Z", 11); }, "cut short"},
    {"IpsRecordCutShort", false,
     [](const QByteArray&) { return QByteArray("PATCH\0\0\x10\0\x09Z", 11); }, "cut short"},
    {"IpsRunOfNothing", false,
     [](const QByteArray&) { return QByteArray("PATCH\0\0\x10\0\0\0\0ZEOF", 16); },
     "run of length 0"},
    {"IpsJunkAfterEof", false, [](const QByteArray&) { return QByteArray("PATCHEOFxy"); },
     "2 unexpected bytes after \"EOF\""},
    {"IpsTruncationBeyondTheFile", false,
     [](const QByteArray&) { return QByteArray("PATCHEOF\x01\0\0", 11); },
     "truncates to 65536 bytes"},
    {"BpsWithoutHeader", true, [](const QByteArray&) { return QByteArray("BPS2xxxxxxxxxxxxxxxx"); },
     "not a BPS patch"},
    {"BpsDamaged", true,
     [](const QByteArray& s) {
         QByteArray target = s;
         target[5] = 'x';
         QByteArray patch = CreateBps(s, target);
         // One flipped bit after the patch was made no longer agrees with its checksum. Byte 6
         // follows "BPS1" and the two bytes of the source size 256.
         patch[6] = static_cast<char>(patch[6] ^ 1);
         return patch;
     },
     "damaged"},
    {"BpsCutShort", true, [](const QByteArray& s) { return CreateBps(s, s + "tail").chopped(1); },
     "damaged"},
    {"BpsForAnotherFile", true,
     [](const QByteArray& s) {
         QByteArray other = s;
         // The size stays 256, so only the source checksum can tell the files apart; the next case
         // differs in size.
         other[0] = static_cast<char>(other[0] ^ 0xFF);
         return CreateBps(other, s);
     },
     "made for another file"},
    {"BpsForAnotherSize", true, [](const QByteArray& s) { return CreateBps(s + "x", s); },
     "for a file of 257 bytes; this one has 256"},
    {"BpsWritesPastTheTarget", true,
     [](const QByteArray& s) {
         // The byte is 0x9C: its value 28 is command 0 with length 8, for a target of 4 bytes.
         return Bps(s.size(), 4, QByteArray(1, static_cast<char>(0x80 | (7 << 2))), s, s.first(4));
     },
     "writes past the end"},
    {"BpsSourceCopyOutside", true,
     [](const QByteArray& s) {
         // SourceCopy of 4 bytes from 300 bytes ahead, past the 256-byte source.
         return Bps(s.size(), 4, QByteArray("\x8E\x58\x83", 3), s, s.first(4));
     },
     "SourceCopy"},
    {"BpsTargetCopyBeforeAnythingIsWritten", true,
     [](const QByteArray& s) { return Bps(s.size(), 4, QByteArray("\x8F\x80", 2), s, s.first(4)); },
     "TargetCopy"},
    {"BpsEndsEarly", true,
     [](const QByteArray& s) { return Bps(s.size(), 8, QByteArray("\x8C", 1), s, s.first(8)); },
     "ends after 4 of the target's 8 bytes"},
};

class BadPatchTest : public testing::TestWithParam<BadPatch> {};

TEST_P(BadPatchTest, IsRefusedNamingTheProblem) {
    const BadPatch& bad = GetParam();
    const QByteArray source = Source();
    try {
        const QByteArray result =
            bad.bps ? ApplyBps(source, bad.patch(source)) : ApplyIps(source, bad.patch(source));
        // Reached only when the applier returns instead of throwing.
        ADD_FAILURE() << "applied, giving " << result.size() << " bytes";
    } catch (const ChangeError& error) {
        EXPECT_TRUE(error.Message().contains(QString::fromUtf8(bad.message)))
            << error.Message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Patches, BadPatchTest, testing::ValuesIn(kBadPatches),
                         [](const auto& info) { return info.param.name; });

// The source and target offsets are separate and carry over between actions. After EFG the source
// offset is 7, so 8D, which decodes to 13 and means -6, leads to 1 and copies BC. Counted from 0
// instead, it would fall before the source.
TEST(BpsActionsTest, SourceCopyAndTargetCopyFollowTheirRelativeOffsets) {
    const QByteArray source = "ABCDEFGH";
    // SourceCopy 3 from +4 (EFG), SourceCopy 2 from -6 (BC, the offset having moved to 7),
    // TargetCopy 3 from 0 (EFG), TargetRead 1 ("!").
    const QByteArray actions = QByteArray("\x8A\x88", 2) + QByteArray("\x86\x8D", 2) +
                               QByteArray("\x8B\x80", 2) + QByteArray("\x81!", 2);
    const QByteArray target = "EFGBCEFG!";
    const QByteArray patch = Bps(source.size(), target.size(), actions, source, target);
    EXPECT_EQ(ApplyBps(source, patch), target);
    EXPECT_EQ(reference::ApplyBps(source, patch), target);
}

}  // namespace
