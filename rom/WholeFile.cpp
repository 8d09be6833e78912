#include "rom/WholeFile.h"

#include "rom/RomFiles.h"

#include <QFile>

#include <algorithm>

namespace {

// Reads until `size` bytes have arrived or the device delivers no more.
qint64 ReadFully(QIODevice& device, char* data, qint64 size) {
    qint64 total = 0;
    while (total < size) {
        const qint64 n = device.read(data + total, size - total);
        if (n <= 0) {
            break;
        }
        total += n;
    }
    return total;
}

}  // namespace

WholeFile ReadWholeDevice(QIODevice& device, qint64 limit) {
    WholeFile whole;
    if (!device.isSequential()) {
        whole.bytes.reserve(std::min(device.size(), limit) + 1);
    }
    char buffer[65536];
    for (;;) {
        const qint64 n = device.read(buffer, sizeof buffer);
        if (n < 0) {
            whole.result = kFileIoError;
            whole.bytes.clear();
            return whole;
        }
        if (n == 0) {
            whole.result = kFileOk;
            return whole;
        }
        if (whole.bytes.size() + n > limit) {
            whole.result = kFileWrongLength;
            whole.bytes.clear();
            return whole;
        }
        whole.bytes.append(buffer, n);
    }
}

WholeFile ReadWholeFile(const QString& path, qint64 limit) {
    QFile file;
    if (const FileResult opened = OpenFileForReading(path, file); opened != kFileOk) {
        return {opened, {}, std::nullopt};
    }
    if (file.size() > limit) {
        return {kFileWrongLength, {}, std::nullopt};
    }
    std::optional<KnownFile> known = IdentifyOpenFile(path, file);
    WholeFile whole = ReadWholeDevice(file, limit);
    if (whole.result == kFileOk) {
        whole.file = std::move(known);
    }
    return whole;
}

RomFileRead ReadRomFile(const QString& path, RomImage& image) {
    QFile file;
    if (const FileResult opened = OpenFileForReading(path, file); opened != kFileOk) {
        return {opened, -1, std::nullopt};
    }
    std::optional<KnownFile> known = IdentifyOpenFile(path, file);
    RomFileRead read = ReadRomDevice(file, image);
    if (read.result == kFileOk) {
        read.file = std::move(known);
    }
    return read;
}

RomFileRead ReadRomDevice(QIODevice& device, RomImage& image) {
    const auto size = static_cast<qint64>(kRomSize);
    const qint64 length = device.size();
    if (length != size) {
        return {kFileWrongLength, length, std::nullopt};
    }
    if (ReadFully(device, reinterpret_cast<char*>(image.data()), size) != size) {
        return {kFileIoError, length, std::nullopt};
    }
    return {kFileOk, length, std::nullopt};
}
