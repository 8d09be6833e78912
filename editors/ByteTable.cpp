/*
 * Moves an entry's bytes between an image and a list in field order, asking the table where each
 * field lies. Fields without an offset are skipped but keep their place in the list, so an index
 * means the same field throughout.
 */
#include "editors/ByteTable.h"

FieldBytes ShowEntry(const ByteTable& table, const RomImage& rom, std::uint32_t value) {
    FieldBytes bytes(table.FieldCount());
    for (int field = 0; field < table.FieldCount(); ++field) {
        if (const auto offset = table.FieldOffset(value, field)) {
            bytes[field] = rom[*offset];
        }
    }
    return bytes;
}

void SaveEntry(const ByteTable& table, RomImage& rom, std::uint32_t value,
               const FieldBytes& bytes) {
    const int given = static_cast<int>(bytes.size());
    // A list shorter than the table leaves the remaining fields unwritten.
    for (int field = 0; field < table.FieldCount() && field < given; ++field) {
        const auto offset = table.FieldOffset(value, field);
        if (offset && bytes[field]) {
            rom[*offset] = *bytes[field];
        }
    }
}

FieldBytes ResetEntry(const ByteTable& table, RomImage& rom, const RomImage& pristine,
                      std::uint32_t value) {
    if (table.Reset() == ResetVariant::Restore) {
        for (int field = 0; field < table.FieldCount(); ++field) {
            if (const auto offset = table.FieldOffset(value, field)) {
                rom[*offset] = pristine[*offset];
            }
        }
    }
    // Shows pristine bytes in both variants; only after Restore does the working image hold them
    // too.
    return ShowEntry(table, pristine, value);
}
