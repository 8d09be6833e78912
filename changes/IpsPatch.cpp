/*
 * Builds and applies IPS patches. CreateIps scans for changed regions in ascending order and hands
 * each to IpsWriter, which picks raw or run-length records and closes the patch in Finish.
 * ApplyIps walks the records over a copy of the source, growing it as needed, until the end
 * marker. Both sides treat the offset that spells the marker specially: the writer never starts a
 * record there, and the reader stops on it.
 */
#include "changes/IpsPatch.h"

#include "changes/ChangeError.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr qsizetype kMaxRecord = 0xFFFF;
// Equal bytes between two changes are kept in one record up to this many: a new record costs
// five bytes of header.
constexpr qsizetype kMaxMergedGap = 4;

// Appends the low `bytes` bytes of `value`, highest first: 0x0102 in three bytes becomes 00 01 02.
// Higher bits are dropped, so callers keep values within the width.
void Put(QByteArray& out, std::uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        out.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

// Holds only a view of the modified file, whose bytes must outlive the writer. Finish ends the
// patch, so it comes after the last Region.
class IpsWriter {
public:
    explicit IpsWriter(QByteArrayView modified) : modified_(modified) {}

    void Region(qsizetype start, qsizetype end);
    [[nodiscard]] QByteArray Finish(qsizetype originalSize);

private:
    void Raw(qsizetype offset, qsizetype length);
    void Run(qsizetype offset, qsizetype length);

    QByteArrayView modified_;
    QByteArray out_{"PATCH"};
};

// Splits a changed region into raw records and run-length records. A run is worth its own
// 8-byte record when it is longer than the bytes it saves: more than 3 for a region that is one
// run, 8 at either end of a region, 13 in the middle, where the raw record after it needs a new
// header.
void IpsWriter::Region(qsizetype start, qsizetype end) {
    qsizetype rawStart = start;
    qsizetype p = start;
    while (p < end) {
        qsizetype run = 1;
        while (p + run < end && modified_[p + run] == modified_[p]) {
            ++run;
        }
        // True also right after a run record, when no raw bytes are waiting to be written.
        const bool atStart = p == rawStart;
        const bool atEnd = p + run == end;
        // For 5 mixed bytes, a run of 14 and 5 mixed bytes, one raw record takes 5 + 24 = 29
        // bytes, while splitting takes 10 + 8 + 10 = 28. A run of 13 gives 28 either way and stays
        // raw.
        const qsizetype worth = atStart && atEnd ? 3 : (atStart || atEnd) ? 8 : 13;
        if (run > worth) {
            // Writes nothing when the run starts the stretch, as the length is then 0.
            Raw(rawStart, p - rawStart);
            Run(p, run);
            rawStart = p + run;
        }
        p += run;
    }
    Raw(rawStart, end - rawStart);
}

void IpsWriter::Raw(qsizetype offset, qsizetype length) {
    const qsizetype end = offset + length;
    while (offset < end) {
        // Stepping back one byte is harmless because that byte is taken from the modified file
        // too, so it rewrites the value the patched file has there anyway. The test is made for
        // each piece, as splitting a long region can also land on this offset.
        const qsizetype start = offset == kIpsEofOffset ? offset - 1 : offset;
        const qsizetype size = std::min(end - start, kMaxRecord);
        Put(out_, static_cast<std::uint32_t>(start), 3);
        Put(out_, static_cast<std::uint32_t>(size), 2);
        out_.append(modified_.sliced(start, size));
        offset = start + size;
    }
}

void IpsWriter::Run(qsizetype offset, qsizetype length) {
    const qsizetype end = offset + length;
    while (offset < end) {
        if (offset == kIpsEofOffset) {
            Raw(offset, 1);  // starts a byte earlier, as a raw record
            ++offset;
            continue;
        }
        const qsizetype size = std::min(end - offset, kMaxRecord);
        Put(out_, static_cast<std::uint32_t>(offset), 3);
        // The zero size marks the record as a run; the real count follows it.
        Put(out_, 0, 2);
        Put(out_, static_cast<std::uint32_t>(size), 2);
        out_.append(modified_[offset]);
        offset += size;
    }
}

QByteArray IpsWriter::Finish(qsizetype originalSize) {
    out_.append("EOF");
    // A longer file needs no length here, since its extra bytes are written by records that extend
    // the output.
    if (modified_.size() < originalSize) {
        Put(out_, static_cast<std::uint32_t>(modified_.size()), 3);
    }
    return out_;
}

}  // namespace

QByteArray CreateIps(QByteArrayView original, QByteArrayView modified) {
    // Within this limit each offset, and the length Finish may write, fits in three bytes.
    if (modified.size() > kIpsMaxFileSize) {
        throw ChangeError(
            QStringLiteral("IPS cannot describe a file of %1 bytes (at most %2); use BPS")
                .arg(modified.size())
                .arg(kIpsMaxFileSize));
    }
    const auto differs = [&](qsizetype i) {
        // Bytes past the end of the original count as changed, so they are all written out.
        return i >= original.size() || original[i] != modified[i];
    };
    IpsWriter writer(modified);
    const qsizetype n = modified.size();
    qsizetype i = 0;
    const qsizetype common = std::min(original.size(), n);
    while (i < n) {
        if (!differs(i)) {
            // An equal byte lies below `common`, so the search starts in range. It stops at the
            // next difference or at `common`, where the rest of a longer file counts as changed.
            i = std::mismatch(original.begin() + i, original.begin() + common, modified.begin() + i)
                    .first -
                original.begin();
            continue;
        }
        qsizetype end = i + 1;
        for (;;) {
            while (end < n && differs(end)) {
                ++end;
            }
            // Looks past a short equal stretch for another change. With bytes 10 and 13 changed,
            // `end` is 11 and `next` reaches 13, so the region grows to cover 10 to 13 and the
            // search for its end resumes.
            qsizetype next = end;
            while (next < n && !differs(next) && next - end <= kMaxMergedGap) {
                ++next;
            }
            if (next < n && next > end && differs(next)) {
                end = next;
                continue;
            }
            break;
        }
        writer.Region(i, end);
        i = end;
    }
    return writer.Finish(original.size());
}

QByteArray ApplyIps(QByteArrayView source, QByteArrayView patch) {
    if (!patch.startsWith(QByteArrayView("PATCH"))) {
        throw ChangeError(QStringLiteral("not an IPS patch: it does not start with \"PATCH\""));
    }
    QByteArray out(source.data(), source.size());
    qsizetype pos = 5;
    const auto cutShort = [&] {
        return ChangeError(QStringLiteral("the IPS patch is cut short after %1 bytes: no \"EOF\" "
                                          "marker")
                               .arg(patch.size()));
    };
    // Checks the remaining length before reading, so a patch that ends inside a number throws
    // instead of reading beyond it.
    const auto take = [&](int bytes) -> std::uint32_t {
        if (patch.size() - pos < bytes) {
            throw cutShort();
        }
        std::uint32_t value = 0;
        for (int b = 0; b < bytes; ++b) {
            value = (value << 8) | static_cast<std::uint8_t>(patch[pos++]);
        }
        return value;
    };
    for (;;) {
        const std::uint32_t offset = take(3);
        if (offset == kIpsEofOffset) {
            const qsizetype rest = patch.size() - pos;
            if (rest == 0) {
                return out;
            }
            if (rest != 3) {
                throw ChangeError(
                    QStringLiteral("the IPS patch has %1 unexpected bytes after \"EOF\"")
                        .arg(rest));
            }
            const std::uint32_t size = take(3);
            // Compared with the output after all records, not with the source, so bytes added by
            // records count.
            if (size > out.size()) {
                throw ChangeError(QStringLiteral("the IPS patch truncates to %1 bytes, beyond the "
                                                 "patched file's %2")
                                      .arg(size)
                                      .arg(out.size()));
            }
            out.truncate(size);
            return out;
        }
        std::uint32_t size = take(2);
        const bool run = size == 0;
        if (run) {
            size = take(2);
            if (size == 0) {
                throw ChangeError(QStringLiteral("the IPS patch has a run of length 0 at offset %1")
                                      .arg(offset, 0, 16));
            }
        }
        // A run holds a single data byte, whose presence take(1) checks below.
        if (!run && patch.size() - pos < size) {
            throw cutShort();
        }
        const qsizetype end = static_cast<qsizetype>(offset) + size;
        // A record may start beyond the current end; the gap is filled with zeros. With 10 bytes
        // so far, a record of 4 at offset 12 makes 16 and leaves bytes 10 and 11 zero.
        if (out.size() < end) {
            out.resize(end, '\0');
        }
        if (run) {
            const auto value = static_cast<char>(take(1));
            std::fill(out.begin() + offset, out.begin() + end, value);
        } else {
            std::copy(patch.begin() + pos, patch.begin() + pos + size, out.begin() + offset);
            pos += size;
        }
    }
}
