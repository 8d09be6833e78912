/*
 * Offers the patch file types and picks the format; index 1 in the list must stay IPS.
 */
#include "app/PatchFileTypes.h"

QStringList PatchFileFilters() {
    return {QStringLiteral("BPS Patches (*.bps)"), QStringLiteral("IPS Patches (*.ips)")};
}

PatchFormat PatchFormatFor(const QString& path, int filter) {
    return PatchFormatOfFileName(path).value_or(filter == 1 ? PatchFormat::kIps
                                                            : PatchFormat::kBps);
}
