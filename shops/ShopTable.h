#pragma once

#include "rom/RomImage.h"

#include <array>
#include <cstdint>
#include <optional>

// Reading and writing one shop's record in a ROM image. A shop is named by its slot offset, as
// listed in ShopList(); any other offset reads nothing and writes nothing.

inline constexpr int kSlotCount = 4;

struct ShopRecord {
    std::array<std::uint8_t, kSlotCount> items;    // item index of slots 1 to 4 (see SlotKind)
    std::array<std::uint16_t, kSlotCount> prices;  // kept for every slot, an empty one included

    bool operator==(const ShopRecord&) const = default;
};

[[nodiscard]] std::optional<ShopRecord> ReadShop(const RomImage& image, std::uint32_t slotOffset);

// Writes exactly the shop's twelve bytes, both groups whole. False, and nothing written, for an
// unlisted offset.
bool WriteShop(RomImage& image, std::uint32_t slotOffset, const ShopRecord& record);
