#include "changes/ByteTableView.h"

#include "common/HexText.h"

namespace {

std::vector<TableField> ByteFields(std::span<const std::string_view> names) {
    std::vector<TableField> fields;
    for (const std::string_view name : names) {
        fields.push_back({QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))});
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
    FieldValues values(Fields().size());
    for (int field = 0; field < table_.FieldCount(); ++field) {
        if (const auto offset = table_.FieldOffset(entry, field)) {
            values[field] = image[*offset];
        }
    }
    return values;
}

std::vector<std::size_t> ByteTableView::FieldOffsets(const RomImage& /*image*/, std::uint32_t entry,
                                                     int field) const {
    if (const auto offset = table_.FieldOffset(entry, field)) {
        return {*offset};
    }
    return {};
}

void ByteTableView::Write(RomImage& image, std::uint32_t entry, const FieldValues& edits) const {
    // The texts the editor's fields would hold: the entry as shown, with the given values typed.
    const FieldTexts shown = ShowEntry(table_, image, entry);
    QStringList texts;
    for (int field = 0; field < table_.FieldCount(); ++field) {
        if (edits[field]) {
            texts.append(FormatHex(*edits[field]));
        } else {
            texts.append(shown[field].value_or(QString()));
        }
    }
    SaveEntry(table_, image, entry, texts);
}
