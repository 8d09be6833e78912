/*
 * Holds the records as last read or saved and moves edits from the copy into the image. A save
 * first settles the layout, then writes the fields in ascending order, and finally refreshes the
 * records overlapping the written range.
 */
#include "monsters/MonsterRecordCopy.h"

void MonsterRecordCopy::Fill(const RomImage& image) {
    // Counted in an int because a MonsterIndex wraps to 0 after 255 and would never end the loop.
    for (int index = 0; index < kMonsterCount; ++index) {
        FillRecord(image, static_cast<MonsterIndex>(index));
    }
}

void MonsterRecordCopy::FillRecord(const RomImage& image, MonsterIndex index) {
    records_[index] = ReadMonsterRecord(image, index);
}

bool MonsterRecordCopy::FieldPresent(MonsterIndex index, int field) const {
    return ::FieldPresent(MonsterRecordLength(index), records_[index].values, field);
}

std::size_t SaveMonsterRecord(RomImage& image, MonsterIndex index, MonsterRecord& record,
                              const MonsterFieldBytes& bytes) {
    const int length = MonsterRecordLength(index);
    // A copy, because field 10 may change below and the old layout decides which fields had a
    // control.
    const MonsterValues shown = record.values;
    MonsterValues& values = record.values;
    // The layout field is in the shown layout whenever the record reaches it; its saved value
    // selects the layout the record is written in.
    if (::FieldPresent(length, shown, kLayoutField) && bytes[kLayoutField]) {
        values[kLayoutField] = *bytes[kLayoutField];
    }
    const std::size_t begin = record.Offset();
    std::size_t end = begin;
    const MonsterFieldOffsets offsets = LocateMonsterFields(begin, length, values);
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        if (!offsets[field]) {
            continue;
        }
        if (!::FieldPresent(length, shown, field)) {
            // Read before this position is written, which ascending order ensures. When field 10
            // stops being 0x0F, field 11 comes in and takes the byte at begin + 11, where field 12
            // lay.
            values[field] = image[*offsets[field]];
        } else if (bytes[field]) {
            values[field] = *bytes[field];
        }
        image[*offsets[field]] = values[field];
        // Follows the last byte written, which may fall short of the length: a 31-byte record in
        // the short layout writes 30.
        end = *offsets[field] + 1;
    }
    return end;
}

void MonsterRecordCopy::Save(RomImage& image, MonsterIndex index, const MonsterFieldBytes& bytes) {
    const std::size_t end = SaveMonsterRecord(image, index, records_[index], bytes);
    RereadOverlapping(image, index, records_[index].Offset(), end);
}

void MonsterRecordCopy::RereadOverlapping(const RomImage& image, MonsterIndex saved,
                                          std::size_t begin, std::size_t end) {
    for (int other = 0; other < kMonsterCount; ++other) {
        const auto index = static_cast<MonsterIndex>(other);
        const std::size_t start = records_[index].Offset();
        // Both ranges exclude their end, so a record starting exactly at `end` shares nothing and
        // is not read again.
        if (index != saved && start < end && begin < start + MonsterRecordLength(index)) {
            records_[index] = ReadMonsterRecordAt(image, index, records_[index].pointer);
        }
    }
}
