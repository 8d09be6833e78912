/*
 * Presents a table of one-byte fields through the general GameTable interface. Reading and writing
 * go through ShowEntry and SaveEntry, with each call converting between optional bytes and
 * optional field values, so that a field without a value stays empty in both directions.
 */
#include "changes/ByteTableView.h"

#include "common/Latin1Text.h"

namespace {

std::vector<TableField> ByteFields(std::span<const std::string_view> names) {
    std::vector<TableField> fields;
    for (const std::string_view name : names) {
        fields.push_back({Latin1(name)});
    }
    return fields;
}

}  // namespace

ByteTableView::ByteTableView(QString key, QString title, const ByteTable& table,
                             std::span<const std::string_view> fieldNames)
    : GameTable(std::move(key), std::move(title), ByteFields(fieldNames)), table_(table) {}

std::vector<TableEntry> ByteTableView::Entries(const RomImage& /*image*/) const {
    return table_.Entries();
}

FieldValues ByteTableView::Read(const RomImage& image, std::uint32_t entry) const {
    const FieldBytes bytes = ShowEntry(table_, image, entry);
    FieldValues values(Fields().size());
    for (std::size_t field = 0; field < bytes.size(); ++field) {
        if (bytes[field]) {
            values[field] = *bytes[field];
        }
    }
    return values;
}

std::vector<std::size_t> ByteTableView::FieldOffsets(const RomImage& /*image*/, std::uint32_t entry,
                                                     int field) const {
    // A field with no offset in this entry gives an empty list, not an error.
    if (const auto offset = table_.FieldOffset(entry, field)) {
        return {*offset};
    }
    return {};
}

void ByteTableView::Write(RomImage& image, std::uint32_t entry, const FieldValues& edits) const {
    // The given values are checked against the fields' maximum, 0xFF, before they come here.
    FieldBytes bytes(table_.FieldCount());
    for (int field = 0; field < table_.FieldCount(); ++field) {
        // Fields without an edit stay empty in `bytes`; `edits` must hold an element for each of
        // the table's fields.
        if (edits[field]) {
            bytes[field] = static_cast<std::uint8_t>(*edits[field]);
        }
    }
    SaveEntry(table_, image, entry, bytes);
}
