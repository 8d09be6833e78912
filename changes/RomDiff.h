#pragma once

#include "rom/RomImage.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The changes between two ROM images by table, entry and field, then every other changed byte.

struct FieldChange {
    QString table;                        // "Monsters"
    QString entry;                        // "(80) Blue Slime", as labelled in one of the images
    QString field;                        // "HP"
    std::optional<std::uint32_t> before;  // none where the field is absent in that image
    std::optional<std::uint32_t> after;
    QString tableKey;        // "monsters", the table's GameTable::Key()
    std::uint32_t item = 0;  // the entry's item value in its editor's list
};

struct ByteRange {
    std::size_t first = 0;
    std::size_t last = 0;  // inclusive

    [[nodiscard]] std::size_t Count() const { return last - first + 1; }
};

// "1AC10-1AC11", or "34BF3" for a single byte.
[[nodiscard]] QString ByteRangeText(const ByteRange& range);

struct RomDifference {
    std::vector<FieldChange> fields;
    // Changed bytes that no changed field explains: outside the tables, or moved by a pointer.
    std::vector<ByteRange> otherBytes;

    [[nodiscard]] bool Empty() const { return fields.empty() && otherBytes.empty(); }
};

// Which image names the entries: a monster's label can name its record's offset, which a pointer
// change moves.
enum class LabelsFrom { kBefore, kAfter };

[[nodiscard]] RomDifference DiffRoms(const RomImage& before, const RomImage& after,
                                     LabelsFrom labels = LabelsFrom::kBefore);

// "Monsters, (80) Blue Slime, HP: A -> 14" per field, then "Other bytes, 1AC10-1AC11" per range;
// an absent value shows as "-".
[[nodiscard]] QByteArray DiffText(const RomDifference& difference);
// {"fields": [{"table", "entry", "field", "before", "after"}], "otherBytes": [{"first", "last"}]}
// with values as hexadecimal strings, null where absent.
[[nodiscard]] QByteArray DiffJson(const RomDifference& difference);
