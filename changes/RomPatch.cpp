/*
 * Picks between the IPS and BPS code for making and applying patches, and works out a format from
 * a patch's first bytes, a format name or a file extension. ApplyPatch goes by the content alone
 * and reports failure by throwing, while ApplyPatchToImage turns the expected failures into a
 * message and accepts only a result of ROM image size.
 */
#include "changes/RomPatch.h"

#include "changes/BpsPatch.h"
#include "changes/ChangeError.h"
#include "changes/IpsPatch.h"

#include <algorithm>
#include <new>

namespace {

// The view borrows the image's memory, so it must not outlive the image.
QByteArrayView Bytes(const RomImage& image) {
    return {reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())};
}

}  // namespace

QString PatchFormatName(PatchFormat format) {
    return format == PatchFormat::kIps ? QStringLiteral("IPS") : QStringLiteral("BPS");
}

std::optional<PatchFormat> PatchFormatOf(QByteArrayView patch) {
    if (patch.startsWith(QByteArrayView("PATCH"))) {
        return PatchFormat::kIps;
    }
    if (patch.startsWith(QByteArrayView("BPS1"))) {
        return PatchFormat::kBps;
    }
    return std::nullopt;
}

std::optional<PatchFormat> PatchFormatNamed(QStringView name) {
    if (name.compare(u"ips", Qt::CaseInsensitive) == 0) {
        return PatchFormat::kIps;
    }
    if (name.compare(u"bps", Qt::CaseInsensitive) == 0) {
        return PatchFormat::kBps;
    }
    return std::nullopt;
}

std::optional<PatchFormat> PatchFormatOfFileName(QStringView path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // A dot before the last separator belongs to a folder: "dir.v2/game" has its dot at 3 and its
    // slash at 6, so it has no extension. Both kinds of slash count on every platform.
    if (dot < 0 || dot < slash) {
        return std::nullopt;
    }
    return PatchFormatNamed(path.sliced(dot + 1));
}

QByteArray CreatePatch(PatchFormat format, QByteArrayView source, QByteArrayView target) {
    return format == PatchFormat::kIps ? CreateIps(source, target) : CreateBps(source, target);
}

QByteArray CreatePatch(PatchFormat format, const RomImage& source, const RomImage& target) {
    return CreatePatch(format, Bytes(source), Bytes(target));
}

QByteArray ApplyPatch(QByteArrayView source, QByteArrayView patch) {
    const auto format = PatchFormatOf(patch);
    if (!format) {
        throw ChangeError(
            QStringLiteral("cannot tell the format of the patch: it starts with "
                           "neither \"PATCH\" (IPS) nor \"BPS1\" (BPS)"));
    }
    return *format == PatchFormat::kIps ? ApplyIps(source, patch) : ApplyBps(source, patch);
}

PatchedImage ApplyPatchToImage(const RomImage& image, QByteArrayView patch) {
    QByteArray result;
    // Only these two exceptions become messages; any other type passes through to the caller.
    try {
        result = ApplyPatch(Bytes(image), patch);
    } catch (const ChangeError& error) {
        return {std::nullopt, error.Message()};
    } catch (const std::bad_alloc&) {
        return {std::nullopt, QStringLiteral("not enough memory to apply the patch")};
    }
    // This check has to come before the copy, which writes result.size() bytes into an image of
    // fixed size.
    if (result.size() != static_cast<qsizetype>(kRomSize)) {
        return {std::nullopt,
                QStringLiteral("the patch makes a file of %1 bytes, not a ROM image of %2 (0x%3) "
                               "bytes")
                    .arg(result.size())
                    .arg(kRomSize)
                    .arg(kRomSize, 0, 16)};
    }
    PatchedImage patched{RomImage{}, {}};
    std::copy(result.begin(), result.end(), patched.image->begin());
    return patched;
}
