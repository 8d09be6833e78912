#include "rom/RomStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

    // Only regular files: opening a pipe or a device could block or never end.
    const QFileInfo info(path);
    if (path.isEmpty() || (info.exists() && !info.isFile())) {
        return FailLoad(kRomCannotOpen);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return FailLoad(kRomCannotOpen);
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
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        return kRomCannotOpen;
    }
    const auto size = static_cast<qint64>(kRomSize);
    if (file.write(reinterpret_cast<const char*>(g_rom.data()), size) != size ||
        file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return kRomIoError;
    }
    return file.commit() ? kRomOk : kRomIoError;
}
