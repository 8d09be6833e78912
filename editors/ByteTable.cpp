#include "editors/ByteTable.h"

#include "common/HexText.h"

FieldTexts ShowEntry(const ByteTable& table, const RomImage& rom, std::uint32_t value) {
    FieldTexts texts(table.FieldCount());
    for (int field = 0; field < table.FieldCount(); ++field) {
        if (const auto offset = table.FieldOffset(value, field)) {
            texts[field] = FormatHexByte(rom[*offset]);
        }
    }
    return texts;
}

void SaveEntry(const ByteTable& table, RomImage& rom, std::uint32_t value,
               const QStringList& texts) {
    for (int field = 0; field < table.FieldCount() && field < texts.size(); ++field) {
        const auto offset = table.FieldOffset(value, field);
        if (!offset) {
            continue;
        }
        if (const auto byte = ParseHexByte(texts[field])) {
            rom[*offset] = *byte;
        }
    }
}

FieldTexts ResetEntry(const ByteTable& table, RomImage& rom, const RomImage& pristine,
                      std::uint32_t value) {
    if (table.Reset() == ResetVariant::Restore) {
        for (int field = 0; field < table.FieldCount(); ++field) {
            if (const auto offset = table.FieldOffset(value, field)) {
                rom[*offset] = pristine[*offset];
            }
        }
    }
    return ShowEntry(table, pristine, value);
}
