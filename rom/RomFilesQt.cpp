#include "rom/RomFiles.h"

#include <QFileInfo>
#include <QSaveFile>

// Platforms without POSIX files: Qt's own checks and QSaveFile.

RomFileResult OpenRomForReading(const QString& path, QFile& file) {
    const QFileInfo info(path);
    if (path.isEmpty() || (info.exists() && !info.isFile())) {
        return kRomCannotOpen;
    }
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? kRomOk : kRomCannotOpen;
}

RomFileResult ReplaceFile(const QString& path, const char* data, std::size_t size) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        return kRomCannotOpen;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return kRomCannotOpen;
    }
    const auto length = static_cast<qint64>(size);
    if (file.write(data, length) != length || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return kRomIoError;
    }
    return file.commit() ? kRomOk : kRomIoError;
}

void IgnoreFileSizeSignal() {}
