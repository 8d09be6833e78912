#pragma once

#include "editors/ByteTable.h"

#include <array>
#include <string_view>

// The defense values of the nine armors and nine shields: one byte each, in one table.
class ArmorTable : public ByteTable {
public:
    static constexpr std::size_t kOffset = 0x34BD0;
    // The label of each data field, in field order.
    static constexpr std::array<std::string_view, 1> kFieldNames = {"Defense"};

    [[nodiscard]] std::vector<TableEntry> Entries() const override;
    [[nodiscard]] int FieldCount() const override { return 1; }
    [[nodiscard]] std::optional<std::size_t> FieldOffset(std::uint32_t value,
                                                         int field) const override;
    [[nodiscard]] ResetVariant Reset() const override { return ResetVariant::Restore; }
};
