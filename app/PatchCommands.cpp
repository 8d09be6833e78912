/*
 * Writes the difference between two images to a patch file and applies such a file to an image,
 * giving each outcome as a line of text for the log. The patch to write is built whole in memory
 * before ReplaceFile gets it. When applying, the result is worked out apart from the caller's
 * image, which is assigned as the last step, so every refusal before it leaves the image
 * untouched.
 */
#include "app/PatchCommands.h"

#include "changes/SizeLimit.h"
#include "rom/RomFiles.h"

#include <QByteArray>
#include <QFile>

#include <optional>

namespace {

QString FormatName(PatchFormat format) {
    return format == PatchFormat::kBps ? QStringLiteral("BPS") : QStringLiteral("IPS");
}

QString Refused(const QString& path, const QString& reason) {
    return QStringLiteral("Patch not applied: %1: %2").arg(path, reason);
}

}  // namespace

QStringList PatchFileFilters() {
    return {QStringLiteral("BPS Patches (*.bps)"), QStringLiteral("IPS Patches (*.ips)")};
}

PatchFormat PatchFormatFor(const QString& path, int filter) {
    // `filter` is an index into PatchFileFilters: for a name without a known extension, 1 gives
    // IPS and any other value BPS.
    return PatchFormatOfFileName(path).value_or(filter == 1 ? PatchFormat::kIps
                                                            : PatchFormat::kBps);
}

QString CreatePatchFile(const QString& path, PatchFormat format, const RomImage& original,
                        const RomImage& modified) {
    const QByteArray patch = CreatePatch(format, original, modified);
    switch (ReplaceFile(path, patch.constData(), static_cast<std::size_t>(patch.size()))) {
        case kRomOk:
            return QStringLiteral("Patch written: %1 (%2, %3 bytes)")
                .arg(path, FormatName(format))
                .arg(patch.size());
        case kRomIoError:
            return QStringLiteral("Error Writing Patch: ") + path;
        default:
            return QStringLiteral("Error Opening Patch File: ") + path;
    }
}

PatchApplyOutcome ApplyPatchFile(const QString& path, RomImage& image) {
    QFile file;
    if (OpenRomForReading(path, file) != kRomOk) {
        return {false, Refused(path, QStringLiteral("the file cannot be opened"))};
    }
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > kMaxInputSize) {
        return {false, Refused(path, QStringLiteral("the file is too large for a patch"))};
    }
    const QByteArray patch = file.readAll();
    // readAll has no failure result of its own; a read that broke off shows only in the file's
    // error state.
    if (file.error() != QFileDevice::NoError) {
        return {false, Refused(path, QStringLiteral("the file cannot be read"))};
    }
    const PatchedImage patched = ApplyPatchToImage(image, patch);
    if (!patched.image) {
        return {false, Refused(path, patched.refusal)};
    }
    image = *patched.image;
    return {true,
            QStringLiteral("Patch applied: %1 (%2)").arg(path, FormatName(*PatchFormatOf(patch)))};
}
