#pragma once

#include "rom/FileResult.h"
#include "rom/KnownFile.h"
#include "rom/RomImage.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

class QIODevice;

// Files read whole into memory, by the window and the command line alike: ROM images, patches
// and text, each only up to a size that the caller sets.

// A whole file's bytes, with the file as it was read.
struct WholeFile {
    // kFileOk; kFileCannotOpen: missing, not a regular file or not readable; kFileWrongLength:
    // longer than the limit; kFileIoError: reading failed part-way; kFileChangedWhileRead: another
    // program kept writing the file while it was read, tried a few times.
    FileResult result = kFileCannotOpen;
    QByteArray bytes;
    std::optional<KnownFile> file;  // nothing for a device, or where the file cannot be told
};

// Reads `device` from where it stands to its end, but never more than `limit` bytes.
[[nodiscard]] WholeFile ReadWholeDevice(QIODevice& device, qint64 limit);
// Opens the regular file at `path` as OpenFileForReading does and reads it whole.
[[nodiscard]] WholeFile ReadWholeFile(const QString& path, qint64 limit);

// A ROM file read into an image: the result, the file's length once it was opened, and the file
// as it was read when it was read whole.
struct RomFileRead {
    FileResult result = kFileCannotOpen;
    qint64 size = -1;
    std::optional<KnownFile> file;
};

// Reads the ROM file at `path` into `image` when it is exactly kRomSize bytes long, and held still
// while it was read (as ReadWholeFile tells it). `image` is untouched unless the whole read
// succeeded.
[[nodiscard]] RomFileRead ReadRomFile(const QString& path, RomImage& image);
// The same from an open device, which has no identity.
[[nodiscard]] RomFileRead ReadRomDevice(QIODevice& device, RomImage& image);
