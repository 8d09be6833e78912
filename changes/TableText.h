#pragma once

#include "changes/GameTable.h"

#include <QByteArray>
#include <QStringView>

#include <optional>
#include <vector>

// The tables as text, values in hexadecimal as the editors show them.

// One JSON document: an object with a list of entries per table, each entry an object with its
// "entry" label and one member per field present in it.
[[nodiscard]] QByteArray ExportJson(const RomImage& image,
                                    const std::vector<const GameTable*>& tables);

// One table as CSV: a header of the table's key and its field names, then a row per entry with
// its label and its values (KeptAsText: a spreadsheet keeps them as text); an absent field's cell
// is empty.
[[nodiscard]] QByteArray ExportCsv(const RomImage& image, const GameTable& table);

// A value as written to text, "3C"; no text for none.
[[nodiscard]] QString ValueText(const std::optional<std::uint32_t>& value);

// A value read from text: hexadecimal digits with an optional 0x, nothing else. Any number of
// digits is read exactly; no result for other text or a number beyond 32 bits.
[[nodiscard]] std::optional<std::uint32_t> ParseValueText(QStringView text);

// A JSON string literal, quotes included.
[[nodiscard]] QByteArray JsonString(const QString& text);
