#pragma once

#include "monsters/MonsterTable.h"
#include "rom/RomImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Monster pointer tables and records laid down in images built for the tests.
namespace fixture {

// Where LayOutMonsters puts monster 0's record: right after the pointer table.
inline constexpr std::uint16_t kFirstLaidOutPointer = 0xAE00;

// Points monster `index` at `pointer` and writes `bytes` from the record offset that gives.
void PlaceMonsterRecord(RomImage& image, int index, std::uint16_t pointer,
                        const std::vector<std::uint8_t>& bytes);

// The bytes of a `length`-byte record holding `values` in the layout values[10] selects: field 11
// left out when values[10] is 0x0F, then cut to `length` (a short 31-byte record gives 30).
[[nodiscard]] std::vector<std::uint8_t> MonsterRecordBytes(int length, const MonsterValues& values);

// Points monster `index` at the record that monster `owner` points at, `shift` bytes further on:
// the two records then share bytes, as the game's own table may have them do.
void ShareMonsterRecord(RomImage& image, int index, int owner, int shift = 0);

// Gives every monster its own area of its record length, back to back in index order from
// kFirstLaidOutPointer. The records keep the image's bytes except field 10: odd indexes that have
// one get the short layout (0x0F), even ones the full layout.
void LayOutMonsters(RomImage& image);
// A patterned image (seeded with `seed`) with its monsters laid out as above.
[[nodiscard]] RomImage LaidOutImage(std::uint32_t seed);

// Monster `index`'s NES pointer, read byte by byte (low byte first) from the pointer table at
// 0x1AC10, and the ROM file offset it gives its record: the pointer + 0x10010.
[[nodiscard]] std::uint16_t PointerIn(const RomImage& image, int index);
[[nodiscard]] std::size_t RecordOffsetIn(const RomImage& image, int index);

// Values 0x40 + field number in every field, and `field10` in field 10.
[[nodiscard]] MonsterValues NumberedValues(std::uint8_t field10);

// Record bytes 0xA0, 0xA1, ... by position, with `field10` at position 10 when there is one.
[[nodiscard]] std::vector<std::uint8_t> NumberedBytes(int length, std::uint8_t field10);

// Writes `values` into monster `index`'s record, where its pointer points, in the layout
// values[10] selects.
void SetMonsterValues(RomImage& image, int index, const MonsterValues& values);

}  // namespace fixture
