#pragma once

#include "rom/RomStore.h"

#include <QString>

#include <optional>

class QWidget;

// What Save ROM and Open ROM tell the user about the file beyond the store's result.

// Saves the working image to `path` as Save ROM does. When the target is the opened file and
// another program changed it since it was opened or last saved, first asks whether to replace
// it; nothing when the user cancels (nothing was written then).
[[nodiscard]] std::optional<RomFileResult> SaveRomAsking(QWidget* parent, const QString& path);

// The log line saying that an interrupted save left a backup of `path`, when one did.
[[nodiscard]] std::optional<QString> InterruptedSaveLine(const QString& path);

// The log line saying that the save of `path` just made succeeded but left its backup behind,
// when it did.
[[nodiscard]] std::optional<QString> LeftBackupLine(const QString& path);
