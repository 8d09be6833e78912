/*
 * Builds and applies BPS patches in memory. Making a patch walks the target once, holding back
 * literal bytes until a match with the source or a repeated byte interrupts them, then appends
 * three checksums. Applying one verifies the patch's own checksum first, then the source's size
 * and checksum, then replays the actions into a buffer of the announced size and checks the
 * result. Copy offsets are stored relative to a running position, so both directions must advance
 * that position by the same rule.
 */
#include "changes/BpsPatch.h"

#include "changes/ChangeError.h"
#include "changes/RomInfo.h"
#include "changes/SizeLimit.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

enum Action : std::uint64_t { kSourceRead, kTargetRead, kSourceCopy, kTargetCopy };

constexpr qsizetype kFooterSize = 12;
// Shorter matches and runs are cheaper inside the literal bytes around them.
constexpr qsizetype kMinSourceRead = 4;
constexpr qsizetype kMinTargetRun = 6;

// Writes seven bits per byte, lowest group first, with the top bit marking the last byte. Taking
// one off after each shift leaves a single encoding for each value: 128 goes out as the bytes 00
// 80, which BpsReader::Number turns back into 0 + 128 + 0.
void PutNumber(QByteArray& out, std::uint64_t value) {
    for (;;) {
        const auto low = static_cast<char>(value & 0x7F);
        value >>= 7;
        if (value == 0) {
            out.append(static_cast<char>(0x80 | low));
            return;
        }
        out.append(low);
        --value;
    }
}

// Needs a `length` of at least 1, as it is stored less one above the two action bits. A TargetRead
// of 5 bytes becomes (4 << 2) | 1 = 17, written as the single byte 0x91.
void PutAction(QByteArray& out, Action action, qsizetype length) {
    PutNumber(out, (static_cast<std::uint64_t>(length - 1) << 2) | action);
}

void PutCrc(QByteArray& out, std::uint32_t crc) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.append(static_cast<char>((crc >> shift) & 0xFF));
    }
}

std::uint32_t GetCrc(QByteArrayView bytes) {
    std::uint32_t crc = 0;
    for (int i = 3; i >= 0; --i) {
        crc = (crc << 8) | static_cast<std::uint8_t>(bytes[i]);
    }
    return crc;
}

QString Hex32(std::uint32_t value) {
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
}

// Reads the actions part of a patch, never past its footer.
class BpsReader {
public:
    // Needs a patch at least as long as the footer, or `end_` goes negative; ApplyBps checks the
    // size first.
    explicit BpsReader(QByteArrayView patch) : patch_(patch), end_(patch.size() - kFooterSize) {}

    [[nodiscard]] bool AtEnd() const { return pos_ >= end_; }

    std::uint64_t Number() {
        std::uint64_t value = 0;
        std::uint64_t shift = 1;
        // Nine bytes carry 63 bits, so neither `shift` nor the sum can overflow its 64 bits; a
        // number still open after them is refused.
        for (int i = 0; i < 9; ++i) {
            const std::uint8_t byte = Byte();
            value += (byte & 0x7F) * shift;
            if (byte & 0x80) {
                return value;
            }
            shift <<= 7;
            value += shift;
        }
        throw ChangeError(
            QStringLiteral("the BPS patch holds a number too large at byte %1").arg(pos_));
    }

    QByteArrayView Bytes(std::uint64_t count) {
        // Compared as unsigned before narrowing, so a huge count cannot turn negative; `pos_`
        // never passes `end_`.
        if (count > static_cast<std::uint64_t>(end_ - pos_)) {
            throw Cut();
        }
        const QByteArrayView bytes = patch_.sliced(pos_, static_cast<qsizetype>(count));
        pos_ += static_cast<qsizetype>(count);
        return bytes;
    }

    // A relative offset: its magnitude shifted left by one, the low bit set for a negative one.
    // A magnitude beyond `limit` cannot land inside a file of that size.
    std::optional<qsizetype> Signed(qsizetype limit) {
        const std::uint64_t value = Number();
        if ((value >> 1) > static_cast<std::uint64_t>(limit)) {
            return std::nullopt;
        }
        const auto magnitude = static_cast<qsizetype>(value >> 1);
        return (value & 1) ? -magnitude : magnitude;
    }

private:
    std::uint8_t Byte() {
        if (pos_ >= end_) {
            throw Cut();
        }
        return static_cast<std::uint8_t>(patch_[pos_++]);
    }
    static ChangeError Cut() {
        return ChangeError(
            QStringLiteral("the BPS patch is cut short: its actions run into the checksums"));
    }

    QByteArrayView patch_;
    qsizetype end_;
    qsizetype pos_ = 4;
};

ChangeError OutOfRange(const char* action, qsizetype outputOffset) {
    return ChangeError(
        QStringLiteral("the BPS patch's %1 at target offset %2 reaches outside the files")
            .arg(QLatin1String(action))
            .arg(outputOffset, 0, 16));
}

}  // namespace

QByteArray CreateBps(QByteArrayView source, QByteArrayView target) {
    QByteArray out("BPS1");
    PutNumber(out, static_cast<std::uint64_t>(source.size()));
    PutNumber(out, static_cast<std::uint64_t>(target.size()));
    PutNumber(out, 0);
    const qsizetype n = target.size();
    // Where the reader's TargetCopy position will stand after the actions written so far.
    qsizetype targetRelative = 0;
    qsizetype literalStart = -1;
    // Bytes waiting to be stored literally run from `literalStart` up to `end`; -1 means none
    // wait. Each other action must flush them first, since actions fill the target strictly in
    // order.
    const auto flushLiteral = [&](qsizetype end) {
        if (literalStart >= 0) {
            PutAction(out, kTargetRead, end - literalStart);
            out.append(target.sliced(literalStart, end - literalStart));
            literalStart = -1;
        }
    };
    const qsizetype common = std::min(n, source.size());
    qsizetype i = 0;
    while (i < n) {
        const qsizetype same =
            i < common
                ? std::mismatch(source.begin() + i, source.begin() + common, target.begin() + i)
                          .first -
                      (source.begin() + i)
                : 0;
        qsizetype run = 0;
        while (i > 0 && i + run < n && target[i + run] == target[i - 1]) {
            ++run;
        }
        // A match under the minimum is still taken when it reaches the end of the target, where no
        // literal bytes follow it.
        if (same >= kMinSourceRead || (same > 0 && i + same == n)) {
            flushLiteral(i);
            PutAction(out, kSourceRead, same);
            i += same;
        } else if (run >= kMinTargetRun) {
            flushLiteral(i);
            PutAction(out, kTargetCopy, run);
            // With a first run of 8 at offset 10, the copy starts at 9, so the delta is 9 and is
            // written as 18. The reader then stands at 9 + 8 = 17, and a next run at 30 stores 29
            // - 17 = 12.
            const qsizetype delta = (i - 1) - targetRelative;
            PutNumber(out, (static_cast<std::uint64_t>(delta < 0 ? -delta : delta) << 1) |
                               (delta < 0 ? 1 : 0));
            targetRelative = i - 1 + run;
            i += run;
        } else {
            if (literalStart < 0) {
                literalStart = i;
            }
            ++i;
        }
    }
    flushLiteral(n);
    PutCrc(out, Crc32(source));
    PutCrc(out, Crc32(target));
    // The sum is taken before its own bytes are appended, so it covers the two checksums above but
    // not itself.
    PutCrc(out, Crc32(out));
    return out;
}

QByteArray ApplyBps(QByteArrayView source, QByteArrayView patch) {
    if (!patch.startsWith(QByteArrayView("BPS1"))) {
        throw ChangeError(QStringLiteral("not a BPS patch: it does not start with \"BPS1\""));
    }
    // The marker, three numbers of at least one byte and the footer make 19 bytes. Without this
    // test the footer slice and the reader's end could fall outside the patch.
    if (patch.size() < 4 + 3 + kFooterSize) {
        throw ChangeError(QStringLiteral("the BPS patch is cut short: %1 bytes").arg(patch.size()));
    }
    const QByteArrayView footer = patch.last(kFooterSize);
    const std::uint32_t patchCrc = Crc32(patch.first(patch.size() - 4));
    if (patchCrc != GetCrc(footer.sliced(8))) {
        throw ChangeError(QStringLiteral("the BPS patch is damaged: its checksum is %1, it says %2")
                              .arg(Hex32(patchCrc), Hex32(GetCrc(footer.sliced(8)))));
    }
    BpsReader reader(patch);
    const std::uint64_t sourceSize = reader.Number();
    const std::uint64_t targetSize = reader.Number();
    const std::uint64_t metadataSize = reader.Number();
    if (sourceSize != static_cast<std::uint64_t>(source.size())) {
        throw ChangeError(QStringLiteral("the BPS patch is for a file of %1 bytes; this one has %2")
                              .arg(sourceSize)
                              .arg(source.size()));
    }
    const std::uint32_t sourceCrc = Crc32(source);
    if (sourceCrc != GetCrc(footer.first(4))) {
        throw ChangeError(
            QStringLiteral("the BPS patch was made for another file: source CRC32 %1, "
                           "this file's is %2")
                .arg(Hex32(GetCrc(footer.first(4))), Hex32(sourceCrc)));
    }
    // Checked before the buffer is allocated, so the size named in a patch cannot demand an
    // arbitrary amount of memory.
    if (targetSize > static_cast<std::uint64_t>(kMaxInputSize)) {
        throw ChangeError(QStringLiteral("the BPS patch makes a file of %1 bytes, more than %2")
                              .arg(targetSize)
                              .arg(kMaxInputSize));
    }
    (void)reader.Bytes(metadataSize);

    QByteArray target(static_cast<qsizetype>(targetSize), '\0');
    qsizetype output = 0;
    qsizetype sourceRelative = 0;
    qsizetype targetRelative = 0;
    while (!reader.AtEnd()) {
        const std::uint64_t command = reader.Number();
        // Command 17 splits into action 1, TargetRead, and length 4 + 1 = 5.
        const std::uint64_t length64 = (command >> 2) + 1;
        // Keeps `output` within the target for every action below, so each case need only check
        // where it reads.
        if (length64 > static_cast<std::uint64_t>(target.size() - output)) {
            throw ChangeError(
                QStringLiteral("the BPS patch writes past the end of the %1-byte target")
                    .arg(target.size()));
        }
        const auto length = static_cast<qsizetype>(length64);
        switch (command & 3) {
            case kSourceRead:
                if (output + length > source.size()) {
                    throw OutOfRange("SourceRead", output);
                }
                std::copy_n(source.begin() + output, length, target.begin() + output);
                break;
            case kTargetRead: {
                const QByteArrayView bytes = reader.Bytes(length64);
                std::copy_n(bytes.begin(), length, target.begin() + output);
                break;
            }
            case kSourceCopy: {
                const auto delta = reader.Signed(source.size());
                // A missing delta is replaced by one more than the file's size; the `!delta` test
                // below then rejects the action whatever the sum is.
                sourceRelative += delta.value_or(source.size() + 1);
                // Subtracting `length` from the size also rejects a copy longer than the source,
                // for which the difference is negative.
                if (!delta || sourceRelative < 0 || sourceRelative > source.size() - length) {
                    throw OutOfRange("SourceCopy", output);
                }
                std::copy_n(source.begin() + sourceRelative, length, target.begin() + output);
                sourceRelative += length;
                break;
            }
            case kTargetCopy: {
                const auto delta = reader.Signed(target.size());
                targetRelative += delta.value_or(target.size() + 1);
                // Only the start must lie in bytes already written: reading and writing advance
                // together, so the read position stays behind. From 9 with `output` at 10, eight
                // steps repeat one byte eight times.
                if (!delta || targetRelative < 0 || targetRelative >= output) {
                    throw OutOfRange("TargetCopy", output);
                }
                // Byte by byte: the copy may overlap the bytes it writes, repeating them.
                for (qsizetype k = 0; k < length; ++k) {
                    target[output + k] = target[targetRelative++];
                }
                break;
            }
        }
        output += length;
    }
    // Actions may stop early, which would leave zero bytes at the end of the target.
    if (output != target.size()) {
        throw ChangeError(QStringLiteral("the BPS patch ends after %1 of the target's %2 bytes")
                              .arg(output)
                              .arg(target.size()));
    }
    const std::uint32_t targetCrc = Crc32(target);
    if (targetCrc != GetCrc(footer.sliced(4, 4))) {
        throw ChangeError(QStringLiteral("the patched file's CRC32 is %1, the BPS patch expects %2")
                              .arg(Hex32(targetCrc), Hex32(GetCrc(footer.sliced(4, 4)))));
    }
    return target;
}
