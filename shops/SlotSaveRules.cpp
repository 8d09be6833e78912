/*
 * Turns the state of a shop's slot controls into the bytes to store. SaveShop reads the current
 * record, hands each slot's old item and price to SaveSlot as the fallback for text without a
 * number, and writes the merged record back whole.
 */
#include "shops/SlotSaveRules.h"

#include "common/HexText.h"
#include "shops/ItemCatalogue.h"

namespace {

// Empty wins over Force Override, and both win over the selector, so a position left in the
// selector is ignored while either box is checked.
std::uint8_t ItemToStore(const SlotInput& input, std::uint8_t stored) {
    if (input.emptyChecked) {
        return kEmptySlot;
    }
    if (input.forceChecked) {
        return ParseForcedIndex(input.forcedIndexText).value_or(stored);
    }
    // Positions are item indexes; no selection (-1) gives the empty slot value.
    return static_cast<std::uint8_t>(input.selection & 0xFF);
}

}  // namespace

std::optional<std::uint8_t> ParseForcedIndex(QStringView field) {
    return LowBits<std::uint8_t>(ScanHex(FirstChars(field, 2)));
}

SlotValue SaveSlot(const SlotInput& input, SlotValue stored) {
    // Checking Empty blanks the price field on screen, so the stored price is taken without
    // looking at the text.
    const std::uint16_t price =
        input.emptyChecked ? stored.price : ParseHexWord(input.priceText).value_or(stored.price);
    return {ItemToStore(input, stored.item), price};
}

bool SaveShop(RomImage& image, std::uint32_t slotOffset,
              const std::array<SlotInput, kSlotCount>& inputs) {
    std::optional<ShopRecord> record = ReadShop(image, slotOffset);
    if (!record) {
        return false;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotValue value = SaveSlot(inputs[slot], {record->items[slot], record->prices[slot]});
        record->items[slot] = value.item;
        record->prices[slot] = value.price;
    }
    return WriteShop(image, slotOffset, *record);
}
