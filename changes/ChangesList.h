#pragma once

#include "rom/RomImage.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The changes since a file was opened, as the main window lists them: by table, entry and field
// with both values as the editors show them, then every other changed byte as offset ranges.

struct FieldChangeRow {
    QString table;   // "Monsters"
    QString entry;   // "(80) Blue Slime", as the editor's entry list labels it in the working image
    QString field;   // "HP", the label beside the field in the editor
    QString before;  // "A": hexadecimal as the editor shows it; empty where the field is absent
    QString after;
    QString tableKey;        // "monsters": the table's key, which names its editor too
    std::uint32_t item = 0;  // the entry's item value in that editor's list
    // The values `before` and `after` show, which tell whether the row still shows a change.
    std::optional<std::uint32_t> beforeValue;
    std::optional<std::uint32_t> afterValue;

    bool operator==(const FieldChangeRow&) const = default;
};

struct ByteChangeRow {
    std::size_t first = 0;
    std::size_t last = 0;  // inclusive
    std::size_t count = 0;
    QString offsets;  // "1AC10-1AC11", or "34BF3" for one byte

    bool operator==(const ByteChangeRow&) const = default;
};

// Where a refresh changed a list: the `removed` rows from `first` on gave way to `added` rows.
struct RowSplice {
    std::size_t first = 0;
    std::size_t removed = 0;
    std::size_t added = 0;
};

struct ChangesList {
    std::vector<FieldChangeRow> fields;  // in the order of the editors' menu, then of the entries
    std::vector<ByteChangeRow> otherBytes;

    [[nodiscard]] bool Empty() const { return fields.empty() && otherBytes.empty(); }
    // The rows in the order the window lists them: the fields', then the other bytes'.
    [[nodiscard]] std::size_t RowCount() const { return fields.size() + otherBytes.size(); }
    // The number of changed bytes that no field row explains.
    [[nodiscard]] std::size_t OtherByteCount() const;
    // Brings the list up to the changes from `opened` to `working`. An edit changes a few rows
    // among many: only the rows between the first and the last that differ are made anew, and the
    // others keep their place and their text. Gives where the field rows changed, then where the
    // other bytes' rows did, each in rows counted once the splice before it is made.
    std::array<RowSplice, 2> Refresh(const RomImage& opened, const RomImage& working);
};

// The changes from `opened` (the file as opened) to `working`.
[[nodiscard]] ChangesList ListChanges(const RomImage& opened, const RomImage& working);
