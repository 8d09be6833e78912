/*
 * Maps item index bytes to names and sorts index bytes into three kinds. ItemCatalogue exposes the
 * name table by position, while SlotKind tells whether a byte has a name there, marks an empty
 * slot, or is a bare number.
 */
#include "shops/ItemCatalogue.h"

#include <iterator>

namespace {

using namespace Qt::StringLiterals;

// The position is the item index: "Carapace Shield" follows 13 names and so is 0x0D. Inserting,
// removing or moving a line shifts the names of other indexes.
constexpr QLatin1StringView kNames[] = {
    // Swords and the ball and bracelet of each element.
    "Sword of Wind"_L1,
    "Sword of Fire"_L1,
    "Sword of Water"_L1,
    "Sword of Thunder"_L1,
    "Valdrune"_L1,
    "Ball of Wind"_L1,
    "Tornado Bracelet"_L1,
    "Ball of Fire"_L1,
    "Flame Bracelet"_L1,
    "Ball of Water"_L1,
    "Blizzard Bracelet"_L1,
    "Ball of Thunder"_L1,
    "Storm Bracelet"_L1,
    // Shields, from 0x0D.
    "Carapace Shield"_L1,
    "Bronze Shield"_L1,
    "Platinum Shield"_L1,
    "Mirrored Shield"_L1,
    "Ceramic Shield"_L1,
    "Sacred Shield"_L1,
    "Battle Shield"_L1,
    "Psycho Shield"_L1,
    // Armors, from 0x15.
    "Tanned Hide"_L1,
    "Leather Armor"_L1,
    "Bronze Armor"_L1,
    "Platinum Armor"_L1,
    "Soldier Suit"_L1,
    "Ceramic Suit"_L1,
    "Battle Armor"_L1,
    "Psycho Armor"_L1,
    // Consumables, tools and key items, from 0x1D.
    "Medical Herb"_L1,
    "Antidote"_L1,
    "Lysis Plant"_L1,
    "Fruit of Lime"_L1,
    "Fruit of Power"_L1,
    "Magic Ring"_L1,
    "Fruit of Repun"_L1,
    "Warp Boots"_L1,
    "Statue of Onyx"_L1,
    "Opel Statue"_L1,
    "Insect Flute"_L1,
    "Flute of Lime"_L1,
    "Gas Mask"_L1,
    "Power Ring"_L1,
    "Warrior Ring"_L1,
    "Iron Necklace"_L1,
    "Deo's Pendant"_L1,
    "Rabbit Boots"_L1,
    "Leather Boots"_L1,
    "Shield Ring"_L1,
    "Alarm Flute"_L1,
    "Windmill Key"_L1,
    "Key to Prison"_L1,
    "Key to Stxy"_L1,
    "Fog Lamp"_L1,
    "Shell Flute"_L1,
    "Eye Glasses"_L1,
    "Broken Statue"_L1,
    "Glowing Lamp"_L1,
    "Statue of Gold"_L1,
    "Love Pendant"_L1,
    "Kirisia Plant"_L1,
    "Ivory Statue"_L1,
    "Bow of Moon"_L1,
    "Bow of Sun"_L1,
    "Bow of Truth"_L1,
    // Spells, from 0x41.
    "Refresh"_L1,
    "Paralysis"_L1,
    "Telepathy"_L1,
    "Teleport"_L1,
    "Recover"_L1,
    "Barrier"_L1,
    "Change"_L1,
    "Flight"_L1,
};
// Checks only the count, 13 + 8 + 8 + 36 + 8 = 73; two swapped names would still compile.
static_assert(std::size(kNames) == kItemCount);

}  // namespace

std::span<const QLatin1StringView, kItemCount> ItemCatalogue() {
    // The span points into the static table, so it stays valid for the whole run.
    return kNames;
}

// 0x48 is 72, below kItemCount, and has a name; 0x49 is 73 and falls through to kForcedIndex. 0xFF
// is also above the table, so it needs its own test before that last return.
IndexKind SlotKind(std::uint8_t index) {
    if (index < kItemCount) {
        return IndexKind::kCatalogueItem;
    }
    if (index == kEmptySlot) {
        return IndexKind::kEmpty;
    }
    return IndexKind::kForcedIndex;
}
