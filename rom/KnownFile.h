#pragma once

#include <QString>

#include <cstdint>

// A file as this process last read or wrote it: where it lies and which version of it was seen.
// Saving over the same file again compares it with what the disk holds then, so that a change
// another program made meanwhile is not overwritten unasked.
struct KnownFile {
    QString path;              // absolute, with symbolic links resolved
    std::uint64_t device = 0;  // device and inode are 0 where the platform has none
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;  // last modification, in nanoseconds since the epoch

    bool operator==(const KnownFile&) const = default;
};

// What a save does when its target is a known file that changed on the disk since.
enum class ChangedFile {
    kRefuse,   // write nothing and report kFileChangedOnDisk
    kReplace,  // the user chose to replace it
};
