#pragma once

#include "rom/FileResult.h"
#include "rom/KnownFile.h"

#include <QString>

class QIODevice;

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The one ROM file the user works on, held whole in memory for the whole run.

inline constexpr std::size_t kRomSize = 0x60010;  // 16-byte iNES header + cartridge contents

using RomImage = std::array<std::uint8_t, kRomSize>;

// A save's result, with the file as the save left it, also after a failure that touched it: a
// change of this program's own, not another program's.
struct SavedFile {
    FileResult result = kFileCannotOpen;
    std::optional<KnownFile> file;
    // A copy of the old file, written by a save in place, that is left beside it for the user:
    // after kFileOk, one the save could not remove; after kFileIoError, the file as it was before
    // the save, which could not be written back; after kFileCannotOpen, the copy an earlier save
    // left, in the way of this one.
    std::optional<QString> leftBackup;
};

extern RomImage g_rom;          // the working image: what the editors change and Save ROM writes
extern RomImage g_romPristine;  // the file exactly as loaded; read by Reset Selection
extern bool g_romLoaded;
extern QString g_romPath;  // the file last loaded successfully; empty while not loaded

// A ROM file read into an image: the result, the file's length once it was opened, and the file
// as it was read when it was read whole.
struct RomFileRead {
    FileResult result = kFileCannotOpen;
    qint64 size = -1;
    std::optional<KnownFile> file;
};

// Reads the file at `path` into both images. On any failure the store ends not loaded with an
// empty path; the images are left as they were.
[[nodiscard]] RomFileRead LoadRomFileAsSeen(const QString& path);
[[nodiscard]] inline FileResult LoadRomFile(const QString& path) {
    return LoadRomFileAsSeen(path).result;
}

// The part of LoadRomFile after the file is open: checks the length and reads the image from
// `device`. g_romPath is left to the caller on success and emptied on failure.
[[nodiscard]] FileResult LoadRomFrom(QIODevice& device);

// Writes the whole working image to `path`, or to g_romPath when `path` is empty, as ReplaceFile
// does: the target holds the new bytes only once every one is on the disk, and keeps its owner,
// group, mode, ACL, attributes and links; a failure leaves the old file as it was. Only a regular
// file is ever written. When the target is `expected` and another program changed it since,
// nothing is written and the result is kFileChangedOnDisk, unless `changed` says to replace it.
[[nodiscard]] SavedFile SaveRomFileOver(const QString& path,
                                        const std::optional<KnownFile>& expected,
                                        ChangedFile changed = ChangedFile::kRefuse);
[[nodiscard]] inline FileResult SaveRomFile(const QString& path) {
    return SaveRomFileOver(path, std::nullopt).result;
}

// 16-bit values in the image are stored low byte first, at any offset.
[[nodiscard]] inline std::uint16_t ReadLe16(const RomImage& image, std::size_t offset) {
    return static_cast<std::uint16_t>(image[offset] | (image[offset + 1] << 8));
}

inline void WriteLe16(RomImage& image, std::size_t offset, std::uint16_t value) {
    image[offset] = static_cast<std::uint8_t>(value & 0xFF);
    image[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}
