#include "rom/WholeFile.h"

#include "rom/RomFiles.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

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

// Another program writing the file as it is read would give a mixture of its old and new bytes:
// the read is tried again, a moment later, until the file is the same version after it as before.
constexpr int kReadAttempts = 5;
constexpr auto kSettleTime = std::chrono::milliseconds(20);

// Runs `read` over the open `file` from its start until the file held still through it; gives
// its result, or kFileChangedWhileRead when the file never did. `read` itself gives
// kFileChangedWhileRead for a change it saw.
template <typename Read>
FileResult ReadSteadily(QFile& file, const Read& read) {
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(kSettleTime);
        }
        const std::optional<FileVersion> before = VersionOf(file);
        if (!before || !file.seek(0)) {
            return kFileIoError;
        }
        const FileResult result = read();
        const std::optional<FileVersion> after = VersionOf(file);
        if (!after) {
            return kFileIoError;
        }
        if (result != kFileChangedWhileRead && *after == *before) {
            return result;
        }
    }
    return kFileChangedWhileRead;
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
    WholeFile whole;
    const FileResult result = ReadSteadily(file, [&] {
        std::optional<KnownFile> known = IdentifyOpenFile(path, file);
        whole = file.size() > limit ? WholeFile{kFileWrongLength, {}, std::nullopt}
                                    : ReadWholeDevice(file, limit);
        whole.file = std::move(known);
        return whole.result;
    });
    if (result != kFileOk) {
        return {result, {}, std::nullopt};
    }
    return whole;
}

RomFileRead ReadRomFile(const QString& path, RomImage& image) {
    QFile file;
    if (const FileResult opened = OpenFileForReading(path, file); opened != kFileOk) {
        return {opened, -1, std::nullopt};
    }
    // Only a whole read of a file that held still reaches the image. The file's times may be too
    // coarse to show a write made during the read: a second read must agree with the first.
    const auto read = std::make_unique_for_overwrite<RomImage>();
    const auto again = std::make_unique_for_overwrite<RomImage>();
    RomFileRead whole;
    std::optional<KnownFile> known;
    whole.result = ReadSteadily(file, [&] {
        known = IdentifyOpenFile(path, file);
        whole = ReadRomDevice(file, *read);
        if (whole.result != kFileOk) {
            return whole.result;
        }
        if (!file.seek(0) || ReadRomDevice(file, *again).result != kFileOk) {
            return kFileIoError;
        }
        return *again == *read ? kFileOk : kFileChangedWhileRead;
    });
    if (whole.result == kFileOk) {
        image = *read;
        whole.file = std::move(known);
    }
    return whole;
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
