/*
 * Describes a ROM file from its raw bytes and prints the description as aligned text or JSON.
 * DescribeRom takes the checksums first, then decodes the header if there are enough bytes for
 * one, collecting warnings instead of failing. The two printers only format the finished RomInfo,
 * and both have to cope with an absent header.
 */
#include "changes/RomInfo.h"

#include "rom/RomImage.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <zlib.h>

namespace {

// PRG and CHR sizes of NES 2.0: a 12-bit count of units, or, when the top nibble is all ones,
// 2^exponent * (multiplier * 2 + 1) bytes.
std::uint32_t RomBytes(std::uint8_t low, std::uint8_t highNibble, bool nes20, std::uint32_t unit) {
    // In plain iNES the low byte is the whole count, so the nibble from byte 9 is ignored.
    if (!nes20) {
        return low * unit;
    }
    if (highNibble == 0x0F) {
        // The low byte splits into six bits of exponent and two of multiplier: 0x2D gives exponent
        // 11 and multiplier 3, so 2048 * 3 = 6144 bytes. Shifting a 32-bit value by 32 or more is
        // undefined, so such exponents return the largest value instead.
        const int exponent = low >> 2;
        const std::uint32_t multiplier = (low & 3u) * 2 + 1;
        return exponent < 32 ? (1u << exponent) * multiplier : 0xFFFFFFFFu;
    }
    // A nibble of 1 and a low byte of 0x02 make 0x102, or 258 units. The largest count here,
    // 0xEFF, still fits 32 bits with 16 KiB units.
    return ((highNibble << 8) | low) * unit;
}

// Needs a view of at least ten bytes, since it reads up to byte 9 without checking; DescribeRom
// passes all 16. The NES 2.0 flag has to be decoded before the sizes and the mapper, which depend
// on it.
InesHeader DecodeHeader(QByteArrayView header) {
    const auto byte = [&](int i) { return static_cast<std::uint8_t>(header[i]); };
    InesHeader decoded;
    decoded.signature = header.first(4) == QByteArrayView("NES\x1A", 4);
    decoded.nes20 = (byte(7) & 0x0C) == 0x08;
    decoded.prgBytes = RomBytes(byte(4), byte(9) & 0x0F, decoded.nes20, 16384);
    decoded.chrBytes = RomBytes(byte(5), byte(9) >> 4, decoded.nes20, 8192);
    // Byte 6 holds the low four bits of the mapper in its upper half and byte 7 the next four in
    // its upper half: 0x42 and 0x10 give 0x14, mapper 20. NES 2.0 adds bits 8 to 11 from byte 8.
    decoded.mapper = (byte(6) >> 4) | (byte(7) & 0xF0);
    if (decoded.nes20) {
        decoded.mapper |= (byte(8) & 0x0F) << 8;
        decoded.submapper = byte(8) >> 4;
    }
    // The four-screen bit is tested first, so it wins whatever the vertical bit says.
    decoded.mirroring = (byte(6) & 0x08)   ? QStringLiteral("four-screen")
                        : (byte(6) & 0x01) ? QStringLiteral("vertical")
                                           : QStringLiteral("horizontal");
    decoded.battery = (byte(6) & 0x02) != 0;
    decoded.trainer = (byte(6) & 0x04) != 0;
    return decoded;
}

QString YesNo(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString Size(std::uint32_t bytes) {
    return bytes % 1024 == 0 ? QStringLiteral("%1 KiB").arg(bytes / 1024)
                             : QStringLiteral("%1 bytes").arg(bytes);
}

QJsonObject ChecksumsJson(const Checksums& sums) {
    return {{"crc32", sums.crc32}, {"md5", sums.md5}, {"sha1", sums.sha1}};
}

}  // namespace

std::uint32_t Crc32(QByteArrayView bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    qsizetype done = 0;
    while (done < bytes.size()) {
        // zlib takes the length as a uInt, which can be narrower than qsizetype, so long input
        // goes in pieces of at most 1 GiB with the running value carried over. Empty input skips
        // the loop and gives 0.
        const auto chunk = static_cast<uInt>(std::min<qsizetype>(bytes.size() - done, 1 << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + done), chunk);
        done += chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

std::uint32_t Crc32WithoutHeader(const RomImage& image) {
    return Crc32(QByteArrayView(reinterpret_cast<const char*>(image.data()),
                                static_cast<qsizetype>(image.size()))
                     .sliced(kInesHeaderSize));
}

Checksums ChecksumsOf(QByteArrayView bytes) {
    // Zero padding keeps the CRC at eight digits: 0x1A2B becomes 00001a2b.
    return {QStringLiteral("%1").arg(Crc32(bytes), 8, 16, QLatin1Char('0')),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex())};
}

RomInfo DescribeRom(const QByteArray& bytes) {
    RomInfo info;
    info.size = bytes.size();
    info.file = ChecksumsOf(bytes);
    // The clamp gives an empty view for a file shorter than a header, where slicing at 16 would go
    // out of range.
    info.withoutHeader =
        ChecksumsOf(QByteArrayView(bytes).sliced(std::min(kInesHeaderSize, bytes.size())));
    // A wrong size only adds a warning; the header and checksums are still reported.
    if (bytes.size() != static_cast<qsizetype>(kRomSize)) {
        info.warnings.append(QStringLiteral("the file is %1 bytes long; an image of this game is "
                                            "%2 (0x%3) bytes, so the editors cannot open it")
                                 .arg(bytes.size())
                                 .arg(kRomSize)
                                 .arg(kRomSize, 0, 16));
    }
    if (bytes.size() < kInesHeaderSize) {
        info.warnings.append(QStringLiteral("the file is too short for an iNES header"));
        return info;
    }
    info.header = DecodeHeader(QByteArrayView(bytes).first(kInesHeaderSize));
    if (!info.header->signature) {
        info.warnings.append(
            QStringLiteral("no iNES signature (\"NES\" and 1A): the header below "
                           "is what its bytes would mean"));
    }
    return info;
}

QByteArray InfoText(const QString& name, const RomInfo& info) {
    QString out;
    const auto line = [&](const QString& label, const QString& value) {
        // The column is 22 wide because the longest label, "CRC32 without header:", takes 21,
        // leaving one space before its value. Warnings are not printed here; InfoJson carries
        // them.
        out += (label + u':').leftJustified(22) + value + u'\n';
    };
    line(QStringLiteral("File"), name);
    line(QStringLiteral("Size"),
         QStringLiteral("%1 bytes (0x%2)").arg(info.size).arg(info.size, 0, 16));
    if (const auto& h = info.header) {
        line(QStringLiteral("Signature"),
             h->signature ? QStringLiteral("NES 1A") : QStringLiteral("missing"));
        line(QStringLiteral("Format"),
             h->nes20 ? QStringLiteral("NES 2.0") : QStringLiteral("iNES"));
        line(QStringLiteral("PRG ROM"), Size(h->prgBytes));
        line(QStringLiteral("CHR ROM"), Size(h->chrBytes));
        line(QStringLiteral("Mapper"),
             h->nes20 ? QStringLiteral("%1.%2").arg(h->mapper).arg(h->submapper)
                      : QString::number(h->mapper));
        line(QStringLiteral("Mirroring"), h->mirroring);
        line(QStringLiteral("Battery"), YesNo(h->battery));
        line(QStringLiteral("Trainer"), YesNo(h->trainer));
    }
    line(QStringLiteral("CRC32"), info.file.crc32);
    line(QStringLiteral("MD5"), info.file.md5);
    line(QStringLiteral("SHA-1"), info.file.sha1);
    line(QStringLiteral("CRC32 without header"), info.withoutHeader.crc32);
    line(QStringLiteral("MD5 without header"), info.withoutHeader.md5);
    line(QStringLiteral("SHA-1 without header"), info.withoutHeader.sha1);
    return out.toUtf8();
}

QByteArray InfoJson(const QString& name, const RomInfo& info) {
    QJsonObject object{{"file", name},
                       {"size", info.size},
                       {"checksums", ChecksumsJson(info.file)},
                       {"checksumsWithoutHeader", ChecksumsJson(info.withoutHeader)},
                       {"warnings", QJsonArray::fromStringList(info.warnings)}};
    // The header key is present either way, null when the file was too short to decode.
    if (const auto& h = info.header) {
        object.insert("header", QJsonObject{{"signature", h->signature},
                                            {"nes20", h->nes20},
                                            {"prgRomBytes", static_cast<qint64>(h->prgBytes)},
                                            {"chrRomBytes", static_cast<qint64>(h->chrBytes)},
                                            {"mapper", h->mapper},
                                            {"submapper", h->submapper},
                                            {"mirroring", h->mirroring},
                                            {"battery", h->battery},
                                            {"trainer", h->trainer}});
    } else {
        object.insert("header", QJsonValue::Null);
    }
    return QJsonDocument(object).toJson();
}
