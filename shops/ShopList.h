#pragma once

#include "common/TableEntry.h"

#include <QLatin1StringView>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The shops the editor offers and where each one's record lies in the ROM image.

inline constexpr int kShopCount = 17;

struct ShopEntry {
    QLatin1StringView label;
    std::uint32_t slotOffset;   // ROM file offset of the four slot bytes; identifies the shop
    std::uint32_t priceOffset;  // ROM file offset of the four 16-bit prices
};

// In the order of the editor's entry list, which is not ROM order.
[[nodiscard]] std::span<const ShopEntry, kShopCount> ShopList();

// The shops as an entry list: each one's label, with its slot offset as the item value.
[[nodiscard]] std::vector<TableEntry> ShopEntries();

// The price offset of the listed shop at `slotOffset`; no result for any other offset.
[[nodiscard]] std::optional<std::uint32_t> PriceOffsetOf(std::uint32_t slotOffset);
