#include "tests/app/EntryBytes.h"

#include "fuzz/ShopOffsetsReference.h"
#include "monsters/MonsterTable.h"

#include <array>

namespace entrybytes {

namespace {

// The nine armors, then the nine shields: one defense byte each.
constexpr std::size_t kArmorDefense = 0x34BD0;
// One uncharged damage byte and one charge cost byte per weapon, in list order.
constexpr std::size_t kWeaponDamage = 0x34BE2;
constexpr std::size_t kChargeCost = 0x34BE8;
// The swords' damage at one, two and three charge levels, Wind, Fire, Water and Thunder.
constexpr std::array<std::array<std::size_t, 3>, 4> kSwordCharges = {{
    {0x1AFFF, 0x1B018, 0x1B032},
    {0x1B09B, 0x1B0E6, 0x1B104},
    {0x1B04B, 0x1B064, 0x1B07D},
    {0x1B123, 0x1B13C, 0x1B16C},
}};
// Sixteen 16-bit amounts, of which the editor shows and saves the low byte only.
constexpr std::size_t kGoldDrops = 0x34BEE;
// Two bytes a monster, low byte first; a record lies at its pointer + 0x10010.
constexpr std::size_t kMonsterPointers = 0x1AC10;
constexpr std::size_t kPointerToOffset = 0x10010;

Range MonsterRecord(int monster, const RomImage& pristine) {
    const std::size_t slot = kMonsterPointers + 2 * std::size_t(monster);
    const std::size_t pointer = pristine[slot] | (pristine[slot + 1] << 8);
    // The length is a lookup in the game's table, checked against it by the monster table tests.
    return {kPointerToOffset + pointer,
            std::size_t(MonsterRecordLength(static_cast<MonsterIndex>(monster)))};
}

}  // namespace

std::vector<Range> OfRow(Editor editor, int row, const RomImage& pristine) {
    const auto index = std::size_t(row);
    switch (editor) {
        case Editor::Armor:
            return {{kArmorDefense + index, 1}};
        case Editor::Weapon: {
            std::vector<Range> bytes = {{kWeaponDamage + index, 1}, {kChargeCost + index, 1}};
            if (index > 0) {  // "No Weapon" has no charge damage
                for (std::size_t offset : kSwordCharges[index - 1]) {
                    bytes.push_back({offset, 1});
                }
            }
            return bytes;
        }
        case Editor::GoldDrop:
            return {{kGoldDrops + 2 * index, 1}};
        case Editor::Monster:
            return {MonsterRecord(row, pristine)};
        case Editor::Shop:
            return {{shopref::kShops[index].items, 4}, {shopref::kShops[index].prices, 8}};
    }
    return {};
}

}  // namespace entrybytes
