#include "monsters/MonsterRecordCopy.h"

void MonsterRecordCopy::Fill(const RomImage& image) {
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

void MonsterRecordCopy::Save(RomImage& image, MonsterIndex index, const MonsterFieldBytes& bytes) {
    const int length = MonsterRecordLength(index);
    const MonsterValues shown = records_[index].values;
    MonsterValues& values = records_[index].values;
    std::size_t position = records_[index].Offset();
    // Field 10 comes before every field whose presence it decides, so the walk follows the
    // layout of the values being saved.
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        if (!::FieldPresent(length, values, field)) {
            continue;
        }
        if (!::FieldPresent(length, shown, field)) {
            values[field] = image[position];
        } else if (bytes[field]) {
            values[field] = *bytes[field];
        }
        image[position++] = values[field];
    }
    RereadOverlapping(image, index, records_[index].Offset(), position);
}

void MonsterRecordCopy::RereadOverlapping(const RomImage& image, MonsterIndex saved,
                                          std::size_t begin, std::size_t end) {
    for (int other = 0; other < kMonsterCount; ++other) {
        const auto index = static_cast<MonsterIndex>(other);
        const std::size_t start = records_[index].Offset();
        if (index != saved && start < end && begin < start + MonsterRecordLength(index)) {
            records_[index] = ReadMonsterRecordAt(image, index, records_[index].pointer);
        }
    }
}
