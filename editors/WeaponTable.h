#pragma once

#include "editors/ByteTable.h"

#include <array>
#include <string_view>

// Each weapon's damage without a charge and at one, two and three charge levels, and the magic
// cost of a three-level charge. The charge damage fields apply to the four swords only.
class WeaponTable : public ByteTable {
public:
    enum Field { kUncharged, kCharge1, kCharge2, kCharge3, kChargeCost, kFieldCount };
    static constexpr std::size_t kDamageOffset = 0x34BE2;
    static constexpr std::size_t kChargeCostOffset = 0x34BE8;
    // The label of each data field, in field order.
    static constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
        "Uncharged Damage", "1 Charge Damage", "2 Charge Damage", "3 Charge Damage",
        "3 Charge MP Cost"};

    [[nodiscard]] std::vector<TableEntry> Entries() const override;
    [[nodiscard]] int FieldCount() const override { return kFieldCount; }
    [[nodiscard]] std::optional<std::size_t> FieldOffset(std::uint32_t value,
                                                         int field) const override;
    [[nodiscard]] ResetVariant Reset() const override { return ResetVariant::ShowPristine; }

    // Entries 1 to 4 are the swords; entry 0 is "No Weapon".
    [[nodiscard]] static bool IsSword(std::uint32_t value) { return value >= 1 && value <= 4; }
};
