#pragma once

#include "changes/RomPatch.h"

#include <QString>
#include <QStringList>

// The file types of File, Create Patch's chooser, and the format a chosen file is written in.

// The file types offered by the save chooser: BPS, then IPS.
[[nodiscard]] QStringList PatchFileFilters();
// The format of a chosen file: its extension when it names one, else the chosen file type.
[[nodiscard]] PatchFormat PatchFormatFor(const QString& path, int filter);
