/*
 * Lists armors and shields by item value and turns such a value back into the offset of its
 * defense byte. Entries and FieldOffset share the base values, so a change to the numbering must
 * suit both.
 */
#include "editors/ArmorTable.h"

namespace {

constexpr std::uint32_t kArmorBase = 0x100;   // item value of the first armor
constexpr std::uint32_t kShieldBase = 0x200;  // item value of the first shield
constexpr std::size_t kShieldIndex = 9;       // the shields follow the nine armors

}  // namespace

std::vector<TableEntry> ArmorTable::Entries() const {
    const char* const armors[] = {"No Armor",     "Tanned Hide",    "Leather Armor",
                                  "Bronze Armor", "Platinum Armor", "Soldier Suit",
                                  "Ceramic Suit", "Battle Armor",   "Psycho Armor"};
    const char* const shields[] = {"No Shield",       "Carapace Shield", "Bronze Shield",
                                   "Platinum Shield", "Mirrored Shield", "Ceramic Shield",
                                   "Sacred Shield",   "Battle Shield",   "Psycho Shield"};
    std::vector<TableEntry> entries;
    for (std::uint32_t i = 0; i < 9; ++i) {
        entries.push_back({QString::fromLatin1(armors[i]), kArmorBase + i});
    }
    for (std::uint32_t i = 0; i < 9; ++i) {
        entries.push_back({QString::fromLatin1(shields[i]), kShieldBase + i});
    }
    return entries;
}

std::optional<std::size_t> ArmorTable::FieldOffset(std::uint32_t value, int /*field*/) const {
    // The shield bit chooses the half and the low four bits the place in it: 0x203 gives 9 + 3 =
    // 12, offset 0x34BDC, and 0x103 gives 3, offset 0x34BD3. Nothing is range-checked here, so
    // values should come from Entries.
    const std::size_t index = ((value & kShieldBase) ? kShieldIndex : 0) + (value & 0xF);
    return kOffset + index;
}
