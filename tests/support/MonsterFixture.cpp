#include "tests/support/MonsterFixture.h"

#include <algorithm>
#include <cstddef>

namespace fixture {

namespace {

// Fields 0 to 9 are in every record, so the layout field is always the eleventh byte.
constexpr std::size_t kLayoutPosition = kLayoutField;

std::size_t PointerSlot(int index) {
    return kMonsterPointerTableOffset + 2 * std::size_t(index);
}

}  // namespace

void PlaceMonsterRecord(RomImage& image, int index, std::uint16_t pointer,
                        const std::vector<std::uint8_t>& bytes) {
    WriteLe16(image, PointerSlot(index), pointer);
    std::copy(bytes.begin(), bytes.end(), image.begin() + kMonsterPointerBase + pointer);
}

MonsterValues NumberedValues(std::uint8_t field10) {
    MonsterValues values{};
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        values[field] = static_cast<std::uint8_t>(0x40 + field);
    }
    values[10] = field10;
    return values;
}

std::vector<std::uint8_t> NumberedBytes(int length, std::uint8_t field10) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(length);
    for (int position = 0; position < length; ++position) {
        bytes.push_back(position == 10 ? field10 : static_cast<std::uint8_t>(0xA0 + position));
    }
    return bytes;
}

void ShareMonsterRecord(RomImage& image, int index, int owner, int shift) {
    const std::uint16_t pointer = ReadLe16(image, PointerSlot(owner));
    WriteLe16(image, PointerSlot(index), static_cast<std::uint16_t>(pointer + shift));
}

std::vector<std::uint8_t> MonsterRecordBytes(int length, const MonsterValues& values) {
    const bool shortLayout =
        length > int(kLayoutPosition) && values[kLayoutField] == kShortLayoutMarker;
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
