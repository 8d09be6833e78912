#pragma once

#include "rom/FileResult.h"
#include "rom/KnownFile.h"

#include <QString>

#include <optional>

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
