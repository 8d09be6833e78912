#pragma once

#include "rom/RomStore.h"

#include <QFile>
#include <QString>

#include <cstddef>

// The file-system side of the store: opening a ROM file for reading and replacing one safely.

// Opens `path` read-only into `file`. Anything but a regular file is refused with kRomCannotOpen,
// without blocking, even when a pipe or device takes the file's place while it is being opened.
[[nodiscard]] RomFileResult OpenRomForReading(const QString& path, QFile& file);

// Replaces the regular file at `path` (through symbolic links: the file they lead to) or creates
// it, so that it holds exactly `size` bytes of `data`. The bytes go to a temporary file beside the
// target, which is flushed to disk, given the old file's owner, group and mode where permitted,
// and renamed over the target; the folder is then flushed. The target is always either the
// complete old file or the complete new one, and kRomOk means the new one is on the disk.
// kRomCannotOpen: the target is not a regular file, cannot be written or its name cannot be
// written back exactly; nothing was changed. kRomIoError: writing or flushing failed.
[[nodiscard]] RomFileResult ReplaceFile(const QString& path, const char* data, std::size_t size);

// Makes a write past the process's file-size limit fail (kRomIoError) instead of ending the
// program with SIGXFSZ. Called once at start-up.
void IgnoreFileSizeSignal();
