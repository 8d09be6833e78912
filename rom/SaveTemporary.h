#pragma once

#include "rom/UnixFile.h"

#include <QByteArray>

#include <sys/types.h>

#include <optional>

// A new file being written beside the file it will replace or back up, in the same folder.
//
// It is locked from before it has a name, so that no other save takes it for a leftover: it is
// created unnamed (O_TMPFILE) where the file system allows it, and named only once written and
// flushed; elsewhere it is created under a hidden name and locked, and a name that a clean-up of
// leftovers took meanwhile is given up for another. Its name is ".<target>.orvanta-<hash><random>",
// hidden, named after the target and short enough for any target name.
class SaveTemporary {
public:
    // A temporary for `targetName` in `folder`, created with `mode` (the umask applies). Nothing
    // when it cannot be created or locked.
    [[nodiscard]] static std::optional<SaveTemporary> Create(int folder,
                                                             const QByteArray& targetName,
                                                             mode_t mode);

    SaveTemporary(SaveTemporary&&) noexcept = default;
    SaveTemporary& operator=(SaveTemporary&&) = delete;
    ~SaveTemporary();

    [[nodiscard]] int fd() const { return file_.get(); }

    // Renames the file over `target` in the folder.
    [[nodiscard]] bool RenameOver(const QByteArray& target);
    // Gives the file the name `name`, which must not exist yet (EEXIST when it does).
    [[nodiscard]] bool LinkAs(const QByteArray& name);
    // Closes the file, reporting whether the kernel accepted the close; the lock goes with it.
    [[nodiscard]] bool Close() { return file_.Close(); }

private:
    SaveTemporary(int folder, QByteArray stem, Descriptor file, QByteArray name);
    [[nodiscard]] bool Name();

    int folder_;
    QByteArray stem_;
    Descriptor file_;
    QByteArray name_;  // empty while the file has no name
};

// Removes temporaries of earlier saves of `targetName` in `folder` that a killed process left
// behind. One that a running save holds locked is left alone, whatever the timing.
void RemoveLeftovers(int folder, const QByteArray& targetName);
