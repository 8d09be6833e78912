/*
 * Finds monster records in the image and converts them between bytes and numbered fields. The
 * pointer table gives a record's place, the fixed length table its size, and field 10 its layout.
 * FieldPresent alone decides which fields have a byte; LocateMonsterFields turns that into
 * offsets, and both reading and writing follow those offsets. Field 10 therefore has to be known
 * before anything is located.
 */
#include "monsters/MonsterTable.h"

namespace {

// The length of each monster's record, by index, sixteen to a row.
constexpr std::array<std::uint8_t, kMonsterCount> kRecordLengths = {
    5,  5,  5,  5,  15, 5,  16, 5,  16, 16, 11, 11, 16, 11, 11, 11,  // 0x00
    25, 26, 25, 30, 25, 25, 30, 31, 25, 25, 25, 23, 25, 25, 25, 25,  // 0x10
    19, 15, 12, 5,  5,  5,  5,  16, 12, 8,  12, 9,  12, 5,  5,  5,   // 0x20
    14, 7,  24, 24, 5,  5,  5,  5,  18, 14, 14, 5,  5,  5,  5,  21,  // 0x30
    14, 14, 14, 14, 14, 14, 14, 14, 14, 5,  5,  29, 5,  9,  14, 29,  // 0x40
    24, 24, 23, 24, 24, 23, 24, 24, 25, 24, 23, 23, 24, 23, 23, 25,  // 0x50
    25, 23, 23, 24, 27, 23, 23, 24, 23, 25, 25, 23, 24, 23, 23, 23,  // 0x60
    16, 23, 23, 26, 25, 25, 23, 23, 25, 25, 5,  20, 23, 25, 16, 16,  // 0x70
    25, 23, 23, 5,  25, 24, 25, 24, 25, 25, 23, 23, 20, 5,  5,  15,  // 0x80
    23, 25, 25, 25, 24, 25, 23, 23, 23, 25, 25, 24, 23, 23, 25, 21,  // 0x90
    25, 25, 23, 23, 24, 24, 5,  5,  5,  5,  5,  5,  5,  5,  5,  5,   // 0xA0
    14, 14, 9,  9,  23, 13, 5,  5,  21, 21, 21, 5,  16, 5,  13, 21,  // 0xB0
    13, 16, 14, 20, 26, 21, 20, 20, 25, 20, 21, 20, 20, 20, 20, 18,  // 0xC0
    28, 28, 28, 28, 11, 11, 11, 11, 14, 14, 8,  11, 10, 10, 8,  14,  // 0xD0
    21, 21, 21, 20, 20, 21, 20, 21, 20, 21, 20, 20, 21, 21, 21, 21,  // 0xE0
    20, 21, 21, 20, 20, 20, 20, 21, 21, 22, 22, 21, 20, 20, 10, 5,   // 0xF0
};

}  // namespace

std::uint16_t MonsterPointer(const RomImage& image, MonsterIndex index) {
    // Entries are two bytes each: index 2 is read from 0x1AC14.
    return ReadLe16(image, kMonsterPointerTableOffset + 2 * std::size_t{index});
}

std::uint32_t MonsterRecordOffset(const RomImage& image, MonsterIndex index) {
    // Follows the pointer table as the image now holds it, while MonsterRecord::Offset uses the
    // pointer the record was read by.
    return MonsterPointer(image, index) + kMonsterPointerBase;
}

int MonsterRecordLength(MonsterIndex index) {
    return kRecordLengths[index];
}

bool FieldPresent(int length, const MonsterValues& values, int field) {
    // The upper bound matters in the short layout too, where field 31 would otherwise shift to
    // position 30 and pass for a 31-byte record.
    if (field < 0 || field >= kMonsterFieldCount) {
        return false;
    }
    // A record of 10 bytes or fewer has no field 10, so the value in that slot must not select a
    // layout.
    const bool shortLayout = length > kLayoutField && values[kLayoutField] == kShortLayoutMarker;
    if (shortLayout && field == kDefenseField) {
        return false;
    }
    // Fields after the missing field 11 move down one byte. In a 12-byte record, field 12 sits at
    // position 11 and is present in the short layout, but at position 12 and absent in the other.
    const int position = shortLayout && field > kDefenseField ? field - 1 : field;
    return position < length;
}

MonsterFieldOffsets LocateMonsterFields(std::size_t recordOffset, int length,
                                        const MonsterValues& values) {
    MonsterFieldOffsets offsets{};
    std::size_t position = recordOffset;
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        if (FieldPresent(length, values, field)) {
            // The position advances only for a present field, which closes the gap at field 11.
            offsets[field] = position++;
        }
    }
    return offsets;
}

MonsterRecord ReadMonsterRecord(const RomImage& image, MonsterIndex index) {
    return ReadMonsterRecordAt(image, index, MonsterPointer(image, index));
}

MonsterRecord ReadMonsterRecordAt(const RomImage& image, MonsterIndex index,
                                  std::uint16_t pointer) {
    MonsterRecord record;
    record.pointer = pointer;
    const int length = MonsterRecordLength(index);
    // The fields up to the layout field are in every layout, so it lies at its own number.
    if (length > kLayoutField) {
        // Has to come before the fields are located, since LocateMonsterFields takes the layout
        // from these values.
        record.values[kLayoutField] = image[record.Offset() + kLayoutField];
    }
    const MonsterFieldOffsets offsets = LocateMonsterFields(record.Offset(), length, record.values);
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        if (offsets[field]) {
            record.values[field] = image[*offsets[field]];
        }
    }
    return record;
}

void WriteMonsterRecord(RomImage& image, MonsterIndex index, const MonsterRecord& record) {
    const MonsterFieldOffsets offsets =
        LocateMonsterFields(record.Offset(), MonsterRecordLength(index), record.values);
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        // An absent field's value is skipped and no image byte changes for it. A 5-byte record
        // writes fields 0 to 4 only.
        if (offsets[field]) {
            image[*offsets[field]] = record.values[field];
        }
    }
}
