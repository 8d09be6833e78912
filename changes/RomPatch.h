#pragma once

#include "rom/RomImage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Patches of whole files in the two formats both front ends read and write.

enum class PatchFormat { kIps, kBps };

// The format's name as messages show it: "IPS" or "BPS".
[[nodiscard]] QString PatchFormatName(PatchFormat format);
// The format a patch's own first bytes name: "PATCH" for IPS, "BPS1" for BPS; none for neither.
[[nodiscard]] std::optional<PatchFormat> PatchFormatOf(QByteArrayView patch);
// "ips" or "bps", in any case; none for another name.
[[nodiscard]] std::optional<PatchFormat> PatchFormatNamed(QStringView name);
// The format a file name's extension names (".ips", ".bps", in any case); none for another.
[[nodiscard]] std::optional<PatchFormat> PatchFormatOfFileName(QStringView path);

// A patch in `format` that turns `source` into `target`.
[[nodiscard]] QByteArray CreatePatch(PatchFormat format, QByteArrayView source,
                                     QByteArrayView target);
// The same for two ROM images, as the window publishes its changes since opening; never throws,
// as a ROM image is far smaller than either format's limits.
[[nodiscard]] QByteArray CreatePatch(PatchFormat format, const RomImage& source,
                                     const RomImage& target);

// `source` with `patch` applied, in the format the patch's first bytes name. Throws ChangeError,
// naming the problem, for a patch in neither format, a damaged or cut short one, or a BPS patch
// made for another file.
[[nodiscard]] QByteArray ApplyPatch(QByteArrayView source, QByteArrayView patch);

// The image a patch makes of `image`, or why it cannot be applied: besides ApplyPatch's reasons,
// a result that is not a ROM image of kRomSize bytes. `image` itself is never changed.
struct PatchedImage {
    std::optional<RomImage> image;
    QString refusal;  // empty when `image` holds the result
};
[[nodiscard]] PatchedImage ApplyPatchToImage(const RomImage& image, QByteArrayView patch);
