#pragma once

#include "monsters/MonsterBitFields.h"
#include "monsters/MonsterTable.h"

#include <array>
#include <string_view>

// The labels the monster editor shows for a record's fields. kResistanceField has no data field
// of its own: its bits are shown by the four resistance boxes and the gold drop selector.

inline constexpr std::array<std::string_view, kMonsterFieldCount> kMonsterFieldNames = {
    "Unknown 1",
    "Unknown 2",
    "Sprite Type",
    "Unknown 4",
    "Speed / Movement Type",
    "Unknown 5",
    "Unknown 6",
    "Unknown 7",
    "HP",
    "Damage",
    "Unknown 8",
    "Defense",
    "Level to Hurt / Unknown",
    "Unknown 9",
    "Unknown 10",
    "Unknown 11",
    "Unknown 12",
    "Attack Type",
    "More Attack Attributes",
    "Unknown 15",
    "",
    "Experience Factor",
    "Unknown 18",
    "Unknown 19",
    "Unknown 20",
    "Unknown 21",
    "Unknown 22",
    "Unknown 23",
    "Unknown 24",
    "Unknown 25",
    "Unknown 26",
};

// A resistance box: its label and its bit of kResistanceField.
struct MonsterResistance {
    std::string_view name;
    std::uint8_t bit;
};

// The resistance boxes in the order they are shown, which is the order of their bits.
inline constexpr std::array<MonsterResistance, 4> kResistances = {{
    {"Earth", kEarthBit},
    {"Fire", kFireBit},
    {"Water", kWaterBit},
    {"Thunder", kThunderBit},
}};

// The gold drop selector, shown after the resistance boxes.
inline constexpr std::string_view kGoldDropName = "Gold Drop";
