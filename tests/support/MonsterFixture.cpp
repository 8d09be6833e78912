#include "tests/support/MonsterFixture.h"

#include <algorithm>
#include <cstddef>

namespace fixture {

namespace {

constexpr std::size_t kLayoutPosition = 10;
constexpr int kDefenseField = 11;

std::size_t PointerSlot(int index) {
    return kMonsterPointerTableOffset + 2 * std::size_t(index);
}

}  // namespace

void PlaceMonsterRecord(RomImage& image, int index, std::uint16_t pointer,
                        const std::vector<std::uint8_t>& bytes) {
    WriteLe16(image, PointerSlot(index), pointer);
    std::copy(bytes.begin(), bytes.end(), image.begin() + kMonsterPointerBase + pointer);
}

void ShareMonsterRecord(RomImage& image, int index, int owner, int shift) {
    const std::uint16_t pointer = ReadLe16(image, PointerSlot(owner));
    WriteLe16(image, PointerSlot(index), static_cast<std::uint16_t>(pointer + shift));
}

std::vector<std::uint8_t> MonsterRecordBytes(int length, const MonsterValues& values) {
    const bool shortLayout = length > int(kLayoutPosition) && values[10] == kShortLayoutMarker;
    std::vector<std::uint8_t> bytes;
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        if (!(shortLayout && field == kDefenseField)) {
            bytes.push_back(values[field]);
        }
    }
    bytes.resize(std::min<std::size_t>(bytes.size(), length));
    return bytes;
}

void LayOutMonsters(RomImage& image) {
    std::uint16_t pointer = kFirstLaidOutPointer;
    for (int index = 0; index < kMonsterCount; ++index) {
        const int length = MonsterRecordLength(static_cast<MonsterIndex>(index));
        WriteLe16(image, PointerSlot(index), pointer);
        if (length > int(kLayoutPosition)) {
            std::uint8_t& field10 = image[kMonsterPointerBase + pointer + kLayoutPosition];
            if (index % 2 == 1) {
                field10 = kShortLayoutMarker;
            } else if (field10 == kShortLayoutMarker) {
                field10 = kShortLayoutMarker - 1;
            }
        }
        pointer += length;
    }
}

void SetMonsterValues(RomImage& image, int index, const MonsterValues& values) {
    const int length = MonsterRecordLength(static_cast<MonsterIndex>(index));
    const std::uint16_t pointer = ReadLe16(image, PointerSlot(index));
    const std::vector<std::uint8_t> bytes = MonsterRecordBytes(length, values);
    std::copy(bytes.begin(), bytes.end(), image.begin() + kMonsterPointerBase + pointer);
}

}  // namespace fixture
