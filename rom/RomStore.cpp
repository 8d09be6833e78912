#include "rom/RomStore.h"

#include "rom/RomFiles.h"

#include <QFile>

RomImage g_rom{};
RomImage g_romPristine{};
bool g_romLoaded = false;
QString g_romPath;

namespace {

RomFileResult FailLoad(RomFileResult result) {
    g_romPath.clear();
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
    return LoadRomFrom(file);
}

RomFileResult LoadRomFrom(QIODevice& device) {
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

RomFileResult SaveRomFile(const QString& path) {
    const QString target = path.isEmpty() ? g_romPath : path;
    if (target.isEmpty()) {
        return kRomCannotOpen;
    }
    return ReplaceFile(target, reinterpret_cast<const char*>(g_rom.data()), g_rom.size());
}
