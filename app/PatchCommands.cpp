#include "app/PatchCommands.h"

#include "changes/BpsPatch.h"
#include "changes/ChangeError.h"
#include "changes/IpsPatch.h"
#include "rom/RomFiles.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// Patches for a ROM of this size are far smaller; a larger file is not read.
constexpr qint64 kMaxPatchSize = qint64{64} * 1024 * 1024;

QString FormatName(PatchFormat format) {
    return format == PatchFormat::Bps ? QStringLiteral("BPS") : QStringLiteral("IPS");
}

QByteArrayView View(const RomImage& image) {
    return {reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())};
}

QString Refused(const QString& path, const QString& reason) {
    return QStringLiteral("Patch not applied: %1: %2").arg(path, reason);
}

// The patch's format, as its first bytes say.
std::optional<PatchFormat> SignatureOf(const QByteArray& patch) {
    if (patch.startsWith("BPS1")) {
        return PatchFormat::Bps;
    }
    if (patch.startsWith("PATCH")) {
        return PatchFormat::Ips;
    }
    return std::nullopt;
}

}  // namespace

QStringList PatchFileFilters() {
    return {QStringLiteral("BPS Patches (*.bps)"), QStringLiteral("IPS Patches (*.ips)")};
}

PatchFormat PatchFormatFor(const QString& path, int filter) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bps")) {
        return PatchFormat::Bps;
    }
    if (suffix == QLatin1String("ips")) {
        return PatchFormat::Ips;
    }
    return filter == 1 ? PatchFormat::Ips : PatchFormat::Bps;
}

QString CreatePatchFile(const QString& path, PatchFormat format, const RomImage& original,
                        const RomImage& modified) {
    const QByteArray patch = format == PatchFormat::Bps ? CreateBps(View(original), View(modified))
                                                        : CreateIps(View(original), View(modified));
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
    if (file.size() > kMaxPatchSize) {
        return {false, Refused(path, QStringLiteral("the file is too large for a patch"))};
    }
    const QByteArray patch = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return {false, Refused(path, QStringLiteral("the file cannot be read"))};
    }
    const std::optional<PatchFormat> format = SignatureOf(patch);
    if (!format) {
        return {false, Refused(path, QStringLiteral("not an IPS or BPS patch"))};
    }
    QByteArray result;
    try {
        result = *format == PatchFormat::Bps ? ApplyBps(View(image), patch)
                                             : ApplyIps(View(image), patch);
    } catch (const ChangeError& error) {
        return {false, Refused(path, error.Message())};
    }
    if (result.size() != static_cast<qsizetype>(kRomSize)) {
        return {false, Refused(path, QStringLiteral("the patched ROM would be %1 bytes, not the "
                                                    "%2 (0x60010) of a ROM this program edits")
                                         .arg(result.size())
                                         .arg(kRomSize))};
    }
    std::copy(result.cbegin(), result.cend(), reinterpret_cast<char*>(image.data()));
    return {true, QStringLiteral("Patch applied: %1 (%2)").arg(path, FormatName(*format))};
}
