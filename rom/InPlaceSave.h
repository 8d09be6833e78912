#pragma once

#include "rom/FileResult.h"

#include <QByteArray>

#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <optional>

// Writing a file in place: same inode, so the same owner, group, mode, attributes and links,
// behind a complete, flushed copy of the old contents.

// The name, beside the file, under which that copy lies until the new contents are on the disk:
// "<name>.orvanta-backup", or for a name too long to take the ending, the name's start, '~' and a
// hash of the whole name before it.
[[nodiscard]] QByteArray BackupNameOf(const QByteArray& name);

// What a save leaves, successful or not: the file's status as the save left it (none when it was
// not touched, or cannot be read), and the name of a backup beside it: after success, one that
// could not be removed; after kFileIoError, the old contents that could not be written back; after
// kFileCannotOpen, the backup of an earlier save in the way. Empty when none.
struct WrittenFile {
    std::optional<struct stat> status;
    QByteArray leftBackup;
};

// Writes `size` bytes of `data` over the file `name` in `folder`, which must still be the file
// `expected` describes. Another in-place save of the file is waited for. `unchanged` is asked,
// once the file is locked, whether its status is still the one the caller last saw: if not,
// nothing is written (kFileChangedOnDisk). `saved` gets what the save left.
//
// The old contents are copied to a temporary, flushed, and only then named as the backup (so a
// backup is always complete); a backup already there, left by an interrupted save, refuses the
// save (kFileBackupInTheWay). Once the new contents are on the disk and their status is read, the
// save has succeeded, whether or not the backup can then be removed. If writing, flushing or
// reading the status fails, the old contents are written back and the backup removed
// (kFileIoError); a backup that could not be written back is left.
[[nodiscard]] FileResult WriteInPlace(int folder, const QByteArray& name,
                                      const struct stat& expected, const char* data,
                                      std::size_t size,
                                      const std::function<bool(const struct stat&)>& unchanged,
                                      WrittenFile& saved);
