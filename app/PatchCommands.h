#pragma once

#include "changes/RomPatch.h"
#include "rom/RomStore.h"

#include <QString>
#include <QStringList>

// File, Create Patch and File, Apply Patch, without their choosers: a patch is written through
// the store's safe save, and a patch that cannot be applied whole changes nothing.

// The file types offered by the save chooser: BPS, then IPS.
[[nodiscard]] QStringList PatchFileFilters();
// The format of a chosen file: its extension when it names one, else the chosen file type.
[[nodiscard]] PatchFormat PatchFormatFor(const QString& path, int filter);

// Writes at `path` a patch turning `original` into `modified`; gives the log line.
[[nodiscard]] QString CreatePatchFile(const QString& path, PatchFormat format,
                                      const RomImage& original, const RomImage& modified);

struct PatchApplyOutcome {
    bool applied = false;
    QString message;  // the log line: what was applied, or why nothing was
};

// Applies the IPS or BPS patch at `path` to `image`, as its first bytes say it is. A patch that
// is damaged, made for another file, or whose result is not a ROM image of kRomSize bytes is
// refused, and `image` is left as it was.
[[nodiscard]] PatchApplyOutcome ApplyPatchFile(const QString& path, RomImage& image);
