#include "editors/WeaponTable.h"

#include <array>

namespace {

// The charge damage bytes of each sword, at one, two and three charge levels. They follow no
// common stride, so each is listed.
constexpr std::array<std::array<std::size_t, 3>, 4> kChargeDamage = {{
    {0x1AFFF, 0x1B018, 0x1B032},  // Sword of Wind
    {0x1B09B, 0x1B0E6, 0x1B104},  // Sword of Fire
    {0x1B04B, 0x1B064, 0x1B07D},  // Sword of Water
    {0x1B123, 0x1B13C, 0x1B16C},  // Sword of Thunder
}};

constexpr std::uint32_t kWeaponCount = 5;

}  // namespace

std::vector<TableEntry> WeaponTable::Entries() const {
    return {{"No Weapon", 0},
            {"Sword of Wind", 1},
            {"Sword of Fire", 2},
            {"Sword of Water", 3},
            {"Sword of Thunder", 4}};
}

std::optional<std::size_t> WeaponTable::FieldOffset(std::uint32_t value, int field) const {
    if (value >= kWeaponCount) {
        return std::nullopt;
    }
    switch (field) {
        case kUncharged:
            return kDamageOffset + value;
        case kChargeCost:
            return kChargeCostOffset + value;
        case kCharge1:
        case kCharge2:
        case kCharge3:
            if (!IsSword(value)) {
                return std::nullopt;
            }
            return kChargeDamage[value - 1][field - kCharge1];
        default:
            return std::nullopt;
    }
}
