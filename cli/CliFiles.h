#pragma once

#include "changes/SizeLimit.h"
#include "rom/KnownFile.h"
#include "rom/RomStore.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Inputs and outputs of the commands. A path of "-" stands for standard input or output. Every
// failure throws CliError with a message that names the file.

[[nodiscard]] bool IsStdio(const QString& path);

// The whole content of a file or of standard input, with the file as it was read (nothing for
// standard input).
struct Input {
    QByteArray bytes;
    std::optional<KnownFile> file;
};
[[nodiscard]] Input ReadInput(const QString& path);

// Writes `bytes` to standard output, or replaces the file at `path` through the store's safe
// replacement: the old file stays whole unless every new byte is on the disk. When `input` is
// given and `path` is that file, a change another program made to it meanwhile is an error and
// nothing is written.
void WriteOutput(const QString& path, const QByteArray& bytes,
                 const std::optional<KnownFile>& input = std::nullopt);

// A ROM image of this game: read whole, refused unless it is exactly kRomSize bytes; with the
// file as it was read.
struct InputRom {
    RomImage image;
    std::optional<KnownFile> file;
};
[[nodiscard]] InputRom LoadRom(const QString& path);

// Saves `image` through the ROM store's safe save, or writes it to standard output; `input` as
// for WriteOutput.
void SaveRom(const QString& path, const RomImage& image,
             const std::optional<KnownFile>& input = std::nullopt);
