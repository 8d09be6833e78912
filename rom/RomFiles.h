#pragma once

#include "rom/FileResult.h"
#include "rom/KnownFile.h"
#include "rom/SavedFile.h"

#include <QFile>
#include <QString>

#include <cstddef>
#include <optional>

// The file-system side of the store: opening a file for reading and saving one safely.

// Opens `path` read-only into `file`. Anything but a regular file is refused with kFileCannotOpen,
// without blocking, even when a pipe or device takes the file's place while it is being opened.
// On POSIX systems a save of this program writing the file in place is waited for (a moment), and
// none starts while the file stays open.
[[nodiscard]] FileResult OpenFileForReading(const QString& path, QFile& file);

// One version of a file's contents, told from the open file: its size and its modification and
// status-change times, to the nanosecond where the platform keeps them.
struct FileVersion {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileVersion&) const = default;
};

// The version of the open `file` now; nothing when it cannot be read.
[[nodiscard]] std::optional<FileVersion> VersionOf(const QFile& file);

// The file that `file`, opened from `path`, is now; nothing when it cannot be told.
[[nodiscard]] std::optional<KnownFile> IdentifyOpenFile(const QString& path, const QFile& file);

// Writes `size` bytes of `data` to the regular file at `path` (through symbolic links: the file
// they lead to), or creates it. The target is always either the complete old file or the complete
// new one, and kFileOk means the new one is on the disk.
//
// The bytes go to a private temporary file beside the target, which gets the target's owner,
// group, mode and extended attributes (ACL included) before it holds any byte, is flushed, and is
// renamed over the target; the folder is then flushed. Where that would change the file for others
// (the owner or group cannot be given, an attribute cannot be copied, the file has more than one
// link), the file is written in place instead, behind a complete, flushed backup copy
// ("NAME.orvanta-backup" beside it) that is removed once the new bytes are on the disk (the result
// names it when it cannot be), and written back if writing fails. A killed save leaves
// that backup; the target is then whole or the backup is.
//
// When `expected` is given and the target is that file, a target changed on the disk since
// (another program wrote or replaced it) is left as it is and kFileChangedOnDisk returned, unless
// `changed` is kReplace.
//
// kFileCannotOpen: the target is not a regular file, cannot be written, or its name cannot be
// written back exactly; kFileBackupInTheWay: a backup of an interrupted save is where writing in
// place would put its own (the result names it). Either way nothing was changed.
// kFileIoError: writing or flushing failed; the old file is whole, unless writing it back failed
// too: the result then names the backup that holds it.
[[nodiscard]] SavedFile ReplaceFile(const QString& path, const char* data, std::size_t size,
                                    const std::optional<KnownFile>& expected = std::nullopt,
                                    ChangedFile changed = ChangedFile::kRefuse);

// The backup that a save of `path` writing in place was killed before removing: the file as it
// was before that save. A backup that a finished save could not remove looks the same on the
// disk. Nothing when there is none.
[[nodiscard]] std::optional<QString> InterruptedSaveBackup(const QString& path);

// Makes a write past the process's file-size limit fail (kFileIoError) instead of ending the
// program with SIGXFSZ. Called once at start-up.
void IgnoreFileSizeSignal();
