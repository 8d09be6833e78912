#pragma once

#include "monsters/MonsterTable.h"

#include <array>
#include <string_view>

// The labels the monster editor shows for a record's fields. Field 20 has no data field of its
// own: its bits are shown by the four resistance boxes and the gold drop selector.

inline constexpr int kUnlabelledMonsterField = 20;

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

// The resistance boxes, in the order of their bits in field 20, and the gold drop selector.
inline constexpr std::array<std::string_view, 4> kResistanceNames = {"Earth", "Fire", "Water",
                                                                     "Thunder"};
inline constexpr std::string_view kGoldDropName = "Gold Drop";
