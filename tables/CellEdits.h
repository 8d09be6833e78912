#pragma once

#include "changes/GameTable.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

// Values put into a table's cells, checked as the editors and `orvanta-cli import` check them
// and written as the editors' Save writes them.

struct CellEdit {
    std::uint32_t entry = 0;  // the entry's item value
    int field = 0;
    std::uint32_t value = 0;
};

// A value typed into a cell, read as the editor's field reads it. Why it cannot be typed there,
// when it cannot: no number in the text, or one that the editor's control cannot hold.
struct TypedValue {
    std::optional<std::uint32_t> value;
    QString problem;
};
[[nodiscard]] TypedValue ReadTypedValue(const GameTable& table, int field, QStringView text);

// A value pasted into a cell, read as strictly as `orvanta-cli import` reads one.
[[nodiscard]] TypedValue ReadPastedValue(const GameTable& table, int field, QStringView text);

// Whether every edit has a place in its entry of `image` once written (a monster field that its
// record's layout lacks has none); the first that has none, when one has none.
[[nodiscard]] std::optional<CellEdit> FirstRefusedEdit(const GameTable& table,
                                                       const RomImage& image,
                                                       const std::vector<CellEdit>& edits);

// Writes the edits that change a value into `image`, entry by entry in the order they first
// appear.
void WriteCellEdits(const GameTable& table, RomImage& image, const std::vector<CellEdit>& edits);
