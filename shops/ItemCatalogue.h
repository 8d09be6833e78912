#pragma once

#include <QLatin1StringView>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

// The names of the game's items by item index: a shop slot names what it sells by one index byte.

inline constexpr int kItemCount = 73;  // names for indexes 0x00 to 0x48, none above

inline constexpr std::uint8_t kEmptySlot = 0xFF;  // the index byte of a slot that sells nothing

// The names in index order: position n is item index n, so a list filled by appending them
// without sorting selects position n for index n.
[[nodiscard]] std::span<const QLatin1StringView, kItemCount> ItemCatalogue();

enum class IndexKind {
    kCatalogueItem,  // 0x00 to 0x48: picked by name
    kEmpty,          // kEmptySlot
    kForcedIndex,    // 0x49 to 0xFE: no name, shown and typed as a number
};

[[nodiscard]] IndexKind SlotKind(std::uint8_t index);
