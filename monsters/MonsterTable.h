#pragma once

#include "rom/RomImage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The monster pointer table and the monster records it points to.

// A monster index, 0 to 255: every value of the type names a monster.
using MonsterIndex = std::uint8_t;
inline constexpr int kMonsterCount = 256;

// 256 little-endian NES addresses, one per monster. Read, never written.
inline constexpr std::size_t kMonsterPointerTableOffset = 0x1AC10;

// ROM file offset of the byte a NES pointer addresses: 16-byte header plus 0x10000.
inline constexpr std::uint32_t kMonsterPointerBase = 0x10010;

// A record has up to 31 one-byte fields, numbered 0 to 30.
inline constexpr int kMonsterFieldCount = 31;
inline constexpr int kMaxMonsterRecordLength = 31;

// The fields the program gives a meaning of their own, by number.
enum MonsterField : int {
    kLayoutField = 10,      // kShortLayoutMarker here selects the short layout
    kDefenseField = 11,     // has no byte in the short layout
    kLevelField = 12,       // level to hurt: the level component and the Poison bit
    kMoreAttackField = 18,  // the Paralysis, Stone and Curse bits
    kResistanceField = 20,  // the resistance bits and the gold drop entry
    kFactorField = 21,      // the experience factor
};

// Field 10 holding this value selects the short layout, in which field 11 has no byte.
inline constexpr std::uint8_t kShortLayoutMarker = 0x0F;

// Any pointer, even 0xFFFF, keeps the longest record inside the image.
static_assert(kMonsterPointerBase + 0xFFFF + kMaxMonsterRecordLength <= kRomSize);
static_assert(kMonsterPointerTableOffset + 2 * std::size_t{kMonsterCount} <= kRomSize);

using MonsterValues = std::array<std::uint8_t, kMonsterFieldCount>;

struct MonsterRecord {
    MonsterValues values{};     // the value of an absent field means nothing
    std::uint16_t pointer = 0;  // NES pointer the record was found by

    // ROM file offset of the record's first byte.
    [[nodiscard]] std::uint32_t Offset() const { return pointer + kMonsterPointerBase; }
};

[[nodiscard]] std::uint16_t MonsterPointer(const RomImage& image, MonsterIndex index);
[[nodiscard]] std::uint32_t MonsterRecordOffset(const RomImage& image, MonsterIndex index);

// The number of bytes of a monster's record, 5 to 31, from a fixed table.
[[nodiscard]] int MonsterRecordLength(MonsterIndex index);

// True when field `field` has a byte in a record of `length` bytes laid out as its layout field
// selects.
[[nodiscard]] bool FieldPresent(int length, const MonsterValues& values, int field);

// The image offset of each field's byte in a record; none for a field the layout has no byte for.
using MonsterFieldOffsets = std::array<std::optional<std::size_t>, kMonsterFieldCount>;

// Where the fields of a record of `length` bytes from `recordOffset` lie, laid out as the layout
// field of `values` selects: the present fields occupy consecutive bytes, in field order.
[[nodiscard]] MonsterFieldOffsets LocateMonsterFields(std::size_t recordOffset, int length,
                                                      const MonsterValues& values);

// The present fields of a monster's record; absent fields read as 0.
[[nodiscard]] MonsterRecord ReadMonsterRecord(const RomImage& image, MonsterIndex index);
// The same, from the record `pointer` addresses, whatever the pointer table now holds.
[[nodiscard]] MonsterRecord ReadMonsterRecordAt(const RomImage& image, MonsterIndex index,
                                                std::uint16_t pointer);

// Writes the present fields of `record` from its offset, in the layout its own field 10 selects.
// The record's length, and so the number of bytes written, comes from the monster's index.
void WriteMonsterRecord(RomImage& image, MonsterIndex index, const MonsterRecord& record);
