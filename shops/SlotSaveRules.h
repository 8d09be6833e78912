#pragma once

#include "rom/RomImage.h"
#include "shops/ShopTable.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// What a shop's slot controls store when the shop is saved.

// The states and texts of one slot's controls that a save reads.
struct SlotInput {
    bool emptyChecked = false;
    bool forceChecked = false;
    QString forcedIndexText{};
    int selection = -1;  // item selector position, -1 for none
    QString priceText{};
};

struct SlotValue {
    std::uint8_t item = 0;
    std::uint16_t price = 0;

    bool operator==(const SlotValue&) const = default;
};

// A forced index field: its first two characters scanned as hexadecimal, the low 8 bits kept.
// No digit: no number.
[[nodiscard]] std::optional<std::uint8_t> ParseForcedIndex(QStringView field);

// The item index and price to store for a slot that now holds `stored`. An empty slot keeps its
// stored price; a forced index or price text without a number keeps the stored byte or price.
[[nodiscard]] SlotValue SaveSlot(const SlotInput& input, SlotValue stored);

// Saves the four inputs, in slot order, into the shop at `slotOffset`: exactly its twelve bytes.
// False, and nothing written, for an offset not in ShopList().
bool SaveShop(RomImage& image, std::uint32_t slotOffset,
              const std::array<SlotInput, kSlotCount>& inputs);
