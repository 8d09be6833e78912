#pragma once

#include "editors/ByteTable.h"

#include <array>
#include <string_view>

// The sixteen gold amounts a defeated monster can drop: 16-bit values, low byte first. The
// editor shows and changes only the low byte of each; monsters name an entry by its index.
class GoldDropTable : public ByteTable {
public:
    static constexpr std::size_t kOffset = 0x34BEE;
    static constexpr int kEntries = 16;
    // The label of each data field, in field order.
    static constexpr std::array<std::string_view, 1> kFieldNames = {"Drop Amount"};

    [[nodiscard]] std::vector<TableEntry> Entries() const override;
    [[nodiscard]] int FieldCount() const override { return 1; }
    [[nodiscard]] std::optional<std::size_t> FieldOffset(std::uint32_t value,
                                                         int field) const override;
    [[nodiscard]] ResetVariant Reset() const override { return ResetVariant::Restore; }

    // The whole 16-bit amount of entry `index` (0 to 15).
    [[nodiscard]] static std::uint16_t Amount(const RomImage& rom, int index);
};
