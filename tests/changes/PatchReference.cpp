/*
 * Applies IPS and BPS patches in a plain way, so that the tests have a second result to compare
 * with. Both appliers leave the source alone, build the new file in an array of their own and give
 * nullopt when one of their checks fails. The IPS one lays record after record over a copy of the
 * source. The BPS one first compares checksums and the source size, then replays the actions into
 * a target of the declared size and compares its checksum too.
 */
#include "tests/changes/PatchReference.h"

#include <zlib.h>

#include <cstdint>

namespace reference {

namespace {

std::uint32_t Crc(const QByteArray& bytes, qsizetype size) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(size)));
}

// Going through uint8_t keeps a byte of 0x80 or more from sign-extending over its neighbours. The
// bytes 78 56 34 12 give 0x12345678.
std::uint32_t Le32(const QByteArray& bytes, qsizetype at) {
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

}  // namespace

std::optional<QByteArray> ApplyIps(const QByteArray& source, const QByteArray& patch) {
    if (!patch.startsWith("PATCH")) {
        return std::nullopt;
    }
    QByteArray out = source;
    qsizetype p = 5;
    const auto u = [&](qsizetype i) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(patch[i]));
    };
    while (p + 3 <= patch.size()) {
        // The marker is looked for before the same three bytes are read as an offset.
        if (patch.mid(p, 3) == "EOF") {
            // Exactly three bytes after the marker are a big-endian length to cut the result to;
            // truncate leaves a shorter result as it is.
            if (p + 6 == patch.size()) {
                out.truncate(u(p + 3) << 16 | u(p + 4) << 8 | u(p + 5));
            }
            return out;
        }
        if (p + 5 > patch.size()) {
            return std::nullopt;
        }
        const qsizetype offset = u(p) << 16 | u(p + 1) << 8 | u(p + 2);
        qsizetype size = u(p + 3) << 8 | u(p + 4);
        p += 5;
        QByteArray data;
        // Size 0 marks a run: 00 05 41 after it means five bytes of 0x41.
        if (size == 0) {
            if (p + 3 > patch.size()) {
                return std::nullopt;
            }
            size = u(p) << 8 | u(p + 1);
            data = QByteArray(size, patch[p + 2]);
            p += 3;
        } else {
            if (p + size > patch.size()) {
                return std::nullopt;
            }
            data = patch.mid(p, size);
            p += size;
        }
        // A record may lie past the current end; the gap before it becomes zeros.
        if (out.size() < offset + size) {
            out.resize(offset + size, '\0');
        }
        out.replace(offset, size, data);
    }
    return std::nullopt;
}

std::optional<QByteArray> ApplyBps(const QByteArray& source, const QByteArray& patch) {
    if (!patch.startsWith("BPS1") || patch.size() < 16) {
        return std::nullopt;
    }
    const qsizetype end = patch.size() - 12;
    if (Le32(patch, patch.size() - 4) != Crc(patch, patch.size() - 4) ||
        Le32(patch, end) != Crc(source, source.size())) {
        return std::nullopt;
    }
    qsizetype p = 4;
    // Seven bits per byte, lowest first, with 0x80 on the last byte. Adding the shift after each
    // continued byte gives every number one spelling: 00 81 is 0 + 128 + 1 * 128 = 256.
    const auto decode = [&]() -> std::uint64_t {
        std::uint64_t data = 0, shift = 1;
        for (;;) {
            const auto x = static_cast<std::uint8_t>(patch[p++]);
            data += (x & 0x7f) * shift;
            if (x & 0x80) {
                return data;
            }
            shift <<= 7;
            data += shift;
        }
    };
    const auto sourceSize = static_cast<qsizetype>(decode());
    const auto targetSize = static_cast<qsizetype>(decode());
    p += static_cast<qsizetype>(decode());
    if (sourceSize != source.size()) {
        return std::nullopt;
    }
    QByteArray target(targetSize, '\0');
    qsizetype output = 0, sourceRelative = 0, targetRelative = 0;
    while (p < end) {
        const std::uint64_t data = decode();
        const auto command = data & 3;
        // The low two bits are the command, the rest the length less one: 14 is command 2 with
        // length 4.
        auto length = static_cast<qsizetype>(data >> 2) + 1;
        if (command == 0) {
            while (length--) {
                target[output] = source[output];
                ++output;
            }
        } else if (command == 1) {
            while (length--) {
                target[output++] = patch[p++];
            }
        } else {
            const std::uint64_t offset = decode();
            const auto delta = static_cast<qsizetype>(offset >> 1) * ((offset & 1) ? -1 : 1);
            if (command == 2) {
                sourceRelative += delta;
                while (length--) {
                    target[output++] = source[sourceRelative++];
                }
            } else {
                targetRelative += delta;
                // Byte by byte, since the copy may read what it has just written: starting one
                // byte back repeats that byte.
                while (length--) {
                    target[output++] = target[targetRelative++];
                }
            }
        }
    }
    if (output != targetSize || Le32(patch, end + 4) != Crc(target, target.size())) {
        return std::nullopt;
    }
    return target;
}

}  // namespace reference
