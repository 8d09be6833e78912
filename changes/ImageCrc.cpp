#include "changes/ImageCrc.h"

#include "changes/ImageStep.h"
#include "changes/RomInfo.h"

#include <zlib.h>

#include <array>

namespace {

// Beyond these, summing each run's difference costs more than summing the whole image again.
constexpr std::size_t kMostRuns = 32;
constexpr std::size_t kMostRunBytes = 4096;

std::uint32_t Crc(const std::uint8_t* bytes, std::size_t count) {
    return Crc32(
        QByteArrayView(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(count)));
}

// What a run's change adds to the CRC. The CRC is affine in the bytes: the change adds the CRC of
// the bytes' difference without its constant part (the CRC of as many zeros), carried over the
// bytes that follow the run.
std::uint32_t RunDifference(const ChangedRun& run) {
    static const std::array<std::uint8_t, kMostRunBytes> kZeros{};
    std::array<std::uint8_t, kMostRunBytes> difference{};
    const std::size_t count = run.before.size();
    for (std::size_t i = 0; i < count; ++i) {
        difference[i] = run.before[i] ^ run.after[i];
    }
    const std::uint32_t linear = Crc(difference.data(), count) ^ Crc(kZeros.data(), count);
    const auto following = static_cast<z_off_t>(kRomSize - run.offset - count);
    return static_cast<std::uint32_t>(crc32_combine(linear, 0, following));
}

bool FewSmallRuns(const ImageStep& step) {
    if (step.Runs().size() > kMostRuns) {
        return false;
    }
    for (const ChangedRun& run : step.Runs()) {
        if (run.offset < static_cast<std::size_t>(kInesHeaderSize) ||
            run.before.size() > kMostRunBytes) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::uint32_t ImageCrc::Of(const RomImage& image) {
    if (last_) {
        const ImageStep step(*last_, image);
        if (FewSmallRuns(step)) {
            for (const ChangedRun& run : step.Runs()) {
                crc_ ^= RunDifference(run);
            }
            step.Redo(*last_);
            return crc_;
        }
    } else {
        last_ = std::make_unique<RomImage>();
    }
    crc_ = Crc32WithoutHeader(image);
    *last_ = image;
    return crc_;
}
