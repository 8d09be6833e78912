#pragma once

// Results of reading and writing a file (a ROM, a patch, JSON or CSV); the main window and the
// command line turn them into messages.
enum FileResult : int {
    kFileOk = 0,
    kFileWrongLength = 1,    // opened, but not of the length the reader takes
    kFileCannotOpen = 2,     // missing, not a regular file, no permission, empty or unwritable name
    kFileIoError = 3,        // opened, but the whole file could not be read or written
    kFileChangedOnDisk = 4,  // another program changed the file since it was last seen; untouched
    kFileChangedWhileRead = 5,  // another program kept writing the file while it was read
    kFileBackupInTheWay = 6,    // an interrupted save's backup blocks writing in place; untouched
};
