#include "rom/RomStore.h"

#include "rom/RomFiles.h"

#include <QFile>

#include <utility>

RomImage g_rom{};
RomImage g_romPristine{};
bool g_romLoaded = false;
QString g_romPath;
std::optional<KnownFile> g_romFile;

namespace {

RomFileResult FailLoad(RomFileResult result) {
    g_romPath.clear();
    g_romFile.reset();
    g_romLoaded = false;
    return result;
}

// Reads until `size` bytes have arrived or the file delivers no more.
qint64 ReadFully(QIODevice& file, char* data, qint64 size) {
    qint64 total = 0;
    while (total < size) {
        const qint64 n = file.read(data + total, size - total);
        if (n <= 0) {
            break;
        }
        total += n;
    }
    return total;
}

}  // namespace

RomFileResult LoadRomFile(const QString& path) {
    g_romPath = path;

    QFile file;
    if (const RomFileResult opened = OpenRomForReading(path, file); opened != kRomOk) {
        return FailLoad(opened);
    }
    std::optional<KnownFile> known = IdentifyOpenFile(path, file);
    const RomFileResult loaded = LoadRomFrom(file);
    if (loaded == kRomOk) {
        g_romFile = std::move(known);
    }
    return loaded;
}

RomFileResult LoadRomFrom(QIODevice& device) {
    g_romFile.reset();
    const auto size = static_cast<qint64>(kRomSize);
    if (device.size() != size) {
        return FailLoad(kRomWrongLength);
    }
    if (ReadFully(device, reinterpret_cast<char*>(g_rom.data()), size) != size) {
        return FailLoad(kRomIoError);
    }
    g_romPristine = g_rom;
    g_romLoaded = true;
    return kRomOk;
}

RomFileResult SaveRomFile(const QString& path, ChangedFile changed) {
    const QString target = path.isEmpty() ? g_romPath : path;
    if (target.isEmpty()) {
        return kRomCannotOpen;
    }
    return ReplaceFile(target, reinterpret_cast<const char*>(g_rom.data()), g_rom.size(),
                       g_romFile ? &*g_romFile : nullptr, changed);
}
