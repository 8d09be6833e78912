/*
 * Copies one listed shop's four item bytes and four little-endian prices between a ROM image and a
 * ShopRecord. Both functions look up the price offset first, which also rejects an unlisted shop
 * before the image is touched.
 */
#include "shops/ShopTable.h"

#include "shops/ShopList.h"

std::optional<ShopRecord> ReadShop(const RomImage& image, std::uint32_t slotOffset) {
    const std::optional<std::uint32_t> priceOffset = PriceOffsetOf(slotOffset);
    if (!priceOffset) {
        return std::nullopt;
    }
    ShopRecord record{};
    // For slot offset 0x21DB4, whose prices start at 0x21DE0, slot index 3 reads the byte at
    // 0x21DB7 and the word at 0x21DE6.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        record.items[slot] = image[slotOffset + slot];
        record.prices[slot] = ReadLe16(image, *priceOffset + 2 * slot);
    }
    return record;
}

bool WriteShop(RomImage& image, std::uint32_t slotOffset, const ShopRecord& record) {
    const std::optional<std::uint32_t> priceOffset = PriceOffsetOf(slotOffset);
    if (!priceOffset) {
        return false;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        image[slotOffset + slot] = record.items[slot];
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        WriteLe16(image, *priceOffset + 2 * slot, record.prices[slot]);
    }
    return true;
}
