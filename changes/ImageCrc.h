#pragma once

#include "rom/RomImage.h"

#include <cstdint>
#include <memory>

// The CRC32 after the header of an image that changes a few bytes at a time, as the working
// image does between two refreshes of the window. Each image is told against the last one, and
// when few bytes changed only their difference is summed into the last CRC.
class ImageCrc {
public:
    [[nodiscard]] std::uint32_t Of(const RomImage& image);

private:
    std::unique_ptr<RomImage> last_;
    std::uint32_t crc_ = 0;
};
