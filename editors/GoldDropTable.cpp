/*
 * Lists the gold drop entries and finds their bytes in the image.
 */
#include "editors/GoldDropTable.h"

std::vector<TableEntry> GoldDropTable::Entries() const {
    std::vector<TableEntry> entries;
    for (std::uint32_t i = 0; i < kEntries; ++i) {
        // Labels count from 1 and values from 0, so "#1" is entry 0.
        entries.push_back({QStringLiteral("#%1").arg(i + 1), i});
    }
    return entries;
}

std::optional<std::size_t> GoldDropTable::FieldOffset(std::uint32_t value, int /*field*/) const {
    if (value >= kEntries) {
        return std::nullopt;
    }
    // Amounts are two bytes apart: entry 3 is at 0x34BEE + 6 = 0x34BF4.
    return kOffset + 2 * std::size_t{value};
}

std::uint16_t GoldDropTable::Amount(const RomImage& rom, int index) {
    return ReadLe16(rom, kOffset + 2 * static_cast<std::size_t>(index));
}
