#pragma once

#include "rom/FileResult.h"
#include "rom/KnownFile.h"
#include "rom/RomImage.h"
#include "rom/SavedFile.h"
#include "rom/WholeFile.h"

#include <QString>

#include <optional>

class QIODevice;

// The one ROM file the user works on, held whole in memory for the whole run.

extern RomImage g_rom;          // the working image: what the editors change and Save ROM writes
extern RomImage g_romPristine;  // the file exactly as loaded; read by Reset Selection
extern bool g_romLoaded;
extern QString g_romPath;  // the file last loaded successfully; empty while not loaded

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
