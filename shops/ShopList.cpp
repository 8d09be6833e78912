#include "shops/ShopList.h"

#include <algorithm>
#include <iterator>

namespace {

using namespace Qt::StringLiterals;

// Each block holds 11 records: first the 11 groups of four slot bytes, then the 11 groups of
// four little-endian prices. The armor block runs straight into the item block.
struct ShopBlock {
    std::uint32_t slotBase;
    std::uint32_t priceBase;
};

constexpr int kBlockRecords = 11;
constexpr ShopBlock kArmorShops{0x21DB4, 0x21DE0};
constexpr ShopBlock kItemShops{0x21E38, 0x21E64};
static_assert(kArmorShops.slotBase + 4 * kBlockRecords == kArmorShops.priceBase);
static_assert(kArmorShops.priceBase + 8 * kBlockRecords == kItemShops.slotBase);
static_assert(kItemShops.slotBase + 4 * kBlockRecords == kItemShops.priceBase);

constexpr ShopEntry Shop(QLatin1StringView label, ShopBlock block, std::uint32_t position) {
    return {label, block.slotBase + 4 * position, block.priceBase + 8 * position};
}

// A town has the same position in both blocks; no shop is offered at armor positions 2, 4, 6, 8
// and 10.
constexpr ShopEntry kShops[] = {
    Shop("Leaf - Items"_L1, kItemShops, 0),      Shop("Brynmaer - Items"_L1, kItemShops, 1),
    Shop("Oak - Items"_L1, kItemShops, 2),       Shop("Nadare's - Items"_L1, kItemShops, 4),
    Shop("Portoa - Items"_L1, kItemShops, 5),    Shop("Amazones - Items"_L1, kItemShops, 3),
    Shop("Joel - Items"_L1, kItemShops, 6),      Shop("Swan - Items"_L1, kItemShops, 7),
    Shop("Shyron - Items"_L1, kItemShops, 9),    Shop("Goa - Items"_L1, kItemShops, 8),
    Shop("Sahara - Items"_L1, kItemShops, 10),   Shop("Leaf - Armor"_L1, kArmorShops, 0),
    Shop("Brynmaer - Armor"_L1, kArmorShops, 1), Shop("Portoa - Armor"_L1, kArmorShops, 5),
    Shop("Amazones - Armor"_L1, kArmorShops, 3), Shop("Swan - Armor"_L1, kArmorShops, 7),
    Shop("Shyron - Armor"_L1, kArmorShops, 9),
};
static_assert(std::size(kShops) == kShopCount);

}  // namespace

std::span<const ShopEntry, kShopCount> ShopList() {
    return kShops;
}

std::vector<TableEntry> ShopEntries() {
    std::vector<TableEntry> entries;
    for (const ShopEntry& shop : kShops) {
        entries.push_back({QString(shop.label), shop.slotOffset});
    }
    return entries;
}

std::optional<std::uint32_t> PriceOffsetOf(std::uint32_t slotOffset) {
    const auto* found = std::ranges::find(kShops, slotOffset, &ShopEntry::slotOffset);
    if (found == std::ranges::end(kShops)) {
        return std::nullopt;
    }
    return found->priceOffset;
}
