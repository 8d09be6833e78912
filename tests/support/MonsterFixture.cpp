/*
 * Builds ROM images with known monster pointers and records, and reads the pointers back. A table
 * entry leads to a record by way of a fixed base, and the record's field 10 selects a full layout
 * or a short one without the defense field. Offsets are computed without a range check, so callers
 * must pass indexes and pointers that fit the image.
 */
#include "tests/support/MonsterFixture.h"

#include "tests/support/RomFixture.h"

#include <algorithm>
#include <cstddef>

namespace fixture {

namespace {

// Fields 0 to 9 are in every record, so the layout field is always the eleventh byte.
constexpr std::size_t kLayoutPosition = kLayoutField;

// The pointer table and the pointer base written out here rather than taken from the program, so
// that the images the tests build do not share a mistake with the code that reads them.
constexpr std::size_t kPointerTable = 0x1AC10;
// For example, pointer 0xAE00 gives record offset 0x1AE10.
constexpr std::size_t kPointerBase = 0x10010;

// Entries take two bytes each, so index 3 is at 0x1AC16.
std::size_t PointerSlot(int index) {
    return kPointerTable + 2 * std::size_t(index);
}

void SetPointer(RomImage& image, int index, std::uint16_t pointer) {
    image[PointerSlot(index)] = static_cast<std::uint8_t>(pointer & 0xFF);
    image[PointerSlot(index) + 1] = static_cast<std::uint8_t>(pointer >> 8);
}

}  // namespace

std::uint16_t PointerIn(const RomImage& image, int index) {
    return static_cast<std::uint16_t>(image[PointerSlot(index)] | image[PointerSlot(index) + 1]
                                                                      << 8);
}

std::size_t RecordOffsetIn(const RomImage& image, int index) {
    return kPointerBase + PointerIn(image, index);
}

void PlaceMonsterRecord(RomImage& image, int index, std::uint16_t pointer,
                        const std::vector<std::uint8_t>& bytes) {
    SetPointer(image, index, pointer);
    // Overwrites whatever lies there, including another monster's record if the two areas overlap.
    std::copy(bytes.begin(), bytes.end(), image.begin() + kPointerBase + pointer);
}

MonsterValues NumberedValues(std::uint8_t field10) {
    MonsterValues values{};
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        values[field] = static_cast<std::uint8_t>(0x40 + field);
    }
    // Must follow the loop, which has just put 0x4A here.
    values[10] = field10;
    return values;
}

std::vector<std::uint8_t> NumberedBytes(int length, std::uint8_t field10) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(length);
    for (int position = 0; position < length; ++position) {
        // Numbers follow the position, not the field: in a short layout, position 11 holds 0xAB
        // but belongs to field 12.
        bytes.push_back(position == 10 ? field10 : static_cast<std::uint8_t>(0xA0 + position));
    }
    return bytes;
}

void ShareMonsterRecord(RomImage& image, int index, int owner, int shift) {
    // Copies the owner's pointer as it is now, so place the owner first; moving it later does not
    // move this one.
    SetPointer(image, index, static_cast<std::uint16_t>(PointerIn(image, owner) + shift));
}

std::vector<std::uint8_t> MonsterRecordBytes(int length, const MonsterValues& values) {
    // A record of 10 bytes or fewer ends before field 10 and has no layout byte, so values[10]
    // cannot select the short layout for it.
    const bool shortLayout =
        length > int(kLayoutPosition) && values[kLayoutField] == kShortLayoutMarker;
    std::vector<std::uint8_t> bytes;
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        if (!(shortLayout && field == kDefenseField)) {
            bytes.push_back(values[field]);
        }
    }
    // Taking the smaller size only ever cuts, so no zero padding is added to a short-layout
    // record.
    bytes.resize(std::min<std::size_t>(bytes.size(), length));
    return bytes;
}

void LayOutMonsters(RomImage& image) {
    std::uint16_t pointer = kFirstLaidOutPointer;
    for (int index = 0; index < kMonsterCount; ++index) {
        const int length = MonsterRecordLength(static_cast<MonsterIndex>(index));
        SetPointer(image, index, pointer);
        if (length > int(kLayoutPosition)) {
            std::uint8_t& field10 = image[kPointerBase + pointer + kLayoutPosition];
            // The layout depends on the index alone, whatever the image held: an even record that
            // happens to contain the marker 0x0F gets 0x0E instead, and other values stay.
            if (index % 2 == 1) {
                field10 = kShortLayoutMarker;
            } else if (field10 == kShortLayoutMarker) {
                field10 = kShortLayoutMarker - 1;
            }
        }
        // The step is the same for both layouts, so the areas never overlap.
        pointer += length;
    }
}

RomImage LaidOutImage(std::uint32_t seed) {
    // The pattern has to come first, because laying out edits the image in place.
    RomImage image = PatternedImage(seed);
    LayOutMonsters(image);
    return image;
}

void SetMonsterValues(RomImage& image, int index, const MonsterValues& values) {
    // The length depends on the monster, not on the values. If the short layout yields fewer
    // bytes, the rest of the record keeps its old content.
    const int length = MonsterRecordLength(static_cast<MonsterIndex>(index));
    const std::vector<std::uint8_t> bytes = MonsterRecordBytes(length, values);
    std::copy(bytes.begin(), bytes.end(), image.begin() + RecordOffsetIn(image, index));
}

}  // namespace fixture
