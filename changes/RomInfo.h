#pragma once

#include "rom/RomImage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What `info` tells about a file: its size, its iNES header decoded, and checksums of the whole
// file and of the image after its 16-byte header.

// The iNES header's length, before the game's bytes.
inline constexpr qsizetype kInesHeaderSize = 16;

struct InesHeader {
    bool signature = false;  // starts with "NES" and 0x1A
    bool nes20 = false;      // flags 7 bits 2 and 3 are 1, 0
    std::uint32_t prgBytes = 0;
    std::uint32_t chrBytes = 0;
    int mapper = 0;
    int submapper = 0;  // NES 2.0 only
    QString mirroring;  // "horizontal", "vertical" or "four-screen"
    bool battery = false;
    bool trainer = false;
};

struct Checksums {
    QString crc32;  // eight lower-case hexadecimal digits
    QString md5;
    QString sha1;
};

struct RomInfo {
    qint64 size = 0;
    std::optional<InesHeader> header;  // none for a file shorter than a header
    Checksums file;
    Checksums withoutHeader;  // of the bytes after the first 16
    QStringList warnings;     // a wrong size, a missing signature
};

[[nodiscard]] RomInfo DescribeRom(const QByteArray& bytes);
[[nodiscard]] Checksums ChecksumsOf(QByteArrayView bytes);
[[nodiscard]] std::uint32_t Crc32(QByteArrayView bytes);
// The CRC32 of the image after its 16-byte header, as ROM lists name a game.
[[nodiscard]] std::uint32_t Crc32WithoutHeader(const RomImage& image);

[[nodiscard]] QByteArray InfoText(const QString& name, const RomInfo& info);
[[nodiscard]] QByteArray InfoJson(const QString& name, const RomInfo& info);
