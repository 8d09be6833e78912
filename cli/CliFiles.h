#pragma once

#include "changes/SizeLimit.h"
#include "rom/RomStore.h"

#include <QByteArray>
#include <QString>

// Inputs and outputs of the commands. A path of "-" stands for standard input or output. Every
// failure throws CliError with a message that names the file.

[[nodiscard]] bool IsStdio(const QString& path);

// The whole content of a file or of standard input.
[[nodiscard]] QByteArray ReadInput(const QString& path);

// Writes `bytes` to standard output, or replaces the file at `path` through the store's safe
// replacement: the old file stays whole unless every new byte is on the disk.
void WriteOutput(const QString& path, const QByteArray& bytes);

// A ROM image of this game: read whole, refused unless it is exactly kRomSize bytes.
[[nodiscard]] RomImage LoadRom(const QString& path);

// Saves `image` through the ROM store's safe save, or writes it to standard output.
void SaveRom(const QString& path, const RomImage& image);
