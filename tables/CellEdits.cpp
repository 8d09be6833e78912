/*
 * Parses cell text into values, checks a batch of edits against a ROM image and writes the batch.
 * FirstRefusedEdit and WriteCellEdits both group the edits with ByEntry, so the check sees the
 * same combined values per entry that the write applies. WriteCellEdits does not check for refused
 * fields itself, so a caller must run FirstRefusedEdit before it.
 */
#include "tables/CellEdits.h"

#include "changes/EntryChanges.h"
#include "changes/QuotedValue.h"
#include "changes/TableText.h"

#include <algorithm>
#include <map>

namespace {

QString OutOfRange(const TableField& field, QStringView text) {
    return QStringLiteral("%1 is out of range for %2 (0 to %3)")
        .arg(QuotedValue(text), field.name, ValueText(field.max));
}

// The edits grouped by entry, each entry's values in field order.
std::vector<std::pair<std::uint32_t, FieldValues>> ByEntry(const GameTable& table,
                                                           const std::vector<CellEdit>& edits) {
    // A vector searched from the front keeps entries in order of first appearance, which a map
    // keyed by entry would lose. Edits for entries 5, 2, 5 give two groups, 5 and then 2.
    std::vector<std::pair<std::uint32_t, FieldValues>> entries;
    for (const CellEdit& edit : edits) {
        auto entry = std::find_if(entries.begin(), entries.end(),
                                  [&](const auto& e) { return e.first == edit.entry; });
        if (entry == entries.end()) {
            // One element per table field, empty until an edit fills it, so an unedited field
            // stays distinct from one set to 0.
            entries.emplace_back(edit.entry, FieldValues(table.Fields().size()));
            entry = std::prev(entries.end());
        }
        // When two edits name the same cell, the later one replaces the earlier.
        entry->second[static_cast<std::size_t>(edit.field)] = edit.value;
    }
    return entries;
}

}  // namespace

TypedValue ReadTypedValue(const GameTable& table, int field, QStringView text) {
    const TableField& named = table.Fields()[static_cast<std::size_t>(field)];
    const std::optional<std::uint32_t> value = table.ParseTyped(field, text);
    if (!value) {
        return {std::nullopt, QStringLiteral("%1 is not a hexadecimal number for %2")
                                  .arg(QuotedValue(text), named.name)};
    }
    // The limit itself is accepted: with a max of 0xFF, 0xFF passes and 0x100 is refused.
    if (*value > named.max) {
        return {std::nullopt, OutOfRange(named, text)};
    }
    return {value, {}};
}

TypedValue ReadPastedValue(const GameTable& table, int field, QStringView text) {
    const TableField& named = table.Fields()[static_cast<std::size_t>(field)];
    const std::optional<std::uint32_t> value = ParseValueText(text.trimmed());
    if (!value) {
        return {std::nullopt,
                QStringLiteral("%1 is not a hexadecimal number").arg(QuotedValue(text.trimmed()))};
    }
    if (*value > named.max) {
        return {std::nullopt, OutOfRange(named, text.trimmed())};
    }
    return {value, {}};
}

std::optional<CellEdit> FirstRefusedEdit(const GameTable& table, const RomImage& image,
                                         const std::vector<CellEdit>& edits) {
    // The values of one entry are checked together, since writing one of them can decide whether
    // the record still has another field.
    for (const auto& [entry, values] : ByEntry(table, edits)) {
        const std::vector<int> refused = table.Refused(image, entry, values);
        if (!refused.empty()) {
            // The dereference relies on Refused naming fields that have a value among this entry's
            // edits.
            return CellEdit{entry, refused.front(),
                            *values[static_cast<std::size_t>(refused.front())]};
        }
    }
    return std::nullopt;
}

void WriteCellEdits(const GameTable& table, RomImage& image, const std::vector<CellEdit>& edits) {
    std::vector<EntryValues> entries;
    for (auto& [entry, values] : ByEntry(table, edits)) {
        entries.push_back({&table, entry, std::move(values)});
    }
    WriteChanges(image, entries);
}
