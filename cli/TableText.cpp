/*
 * Writes game tables as JSON or CSV text and reads single values back from hexadecimal. Both
 * exporters walk a table alike: Entries gives labels and item values, Read gives an entry's values
 * in the order of Fields, and ValueText spells them. A value that does not exist is left out of
 * the JSON object, but stays as an empty string in the CSV row so that later columns keep their
 * place under the header.
 */
#include "cli/TableText.h"

#include "cli/CsvText.h"
#include "editors/HexText.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

}  // namespace

QString ValueText(const std::optional<std::uint32_t>& value) {
    return value ? FormatHex(*value) : QString();
}

// The whole text must be digits after the optional prefix: "0x1F" gives 31, while "0x", " 1F" and
// "1G" give nothing.
std::optional<std::uint32_t> ParseValueText(QStringView text) {
    if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        text = text.sliced(2);
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const QChar c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<unsigned>(digit);
        // Checked after each digit, so the 64-bit sum cannot wrap however long the text is;
        // "100000000" is refused at its ninth digit.
        if (value > 0xFFFFFFFFu) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

QByteArray JsonString(const QString& text) {
    // A one-element array leaves quoting and escaping to Qt; cutting the brackets off ["A"] leaves
    // "A" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray ExportJson(const RomImage& image, const std::vector<const GameTable*>& tables) {
    QByteArray out = "{\n";
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const GameTable& table = *tables[t];
        out += "    " + JsonString(table.Key()) + ": [\n";
        const std::vector<TableEntry> entries = table.Entries(image);
        for (std::size_t e = 0; e < entries.size(); ++e) {
            out += "        {\n            \"entry\": " + JsonString(entries[e].label);
            const FieldValues values = table.Read(image, entries[e].value);
            // The index f serves both lists, so Read must not give more values than the table has
            // fields.
            for (std::size_t f = 0; f < values.size(); ++f) {
                if (values[f]) {
                    out += ",\n            " + JsonString(table.Fields()[f].name) + ": " +
                           JsonString(ValueText(values[f]));
                }
            }
            out += e + 1 < entries.size() ? "\n        },\n" : "\n        }\n";
        }
        out += t + 1 < tables.size() ? "    ],\n" : "    ]\n";
    }
    out += "}\n";
    return out;
}

QByteArray ExportCsv(const RomImage& image, const GameTable& table) {
    QStringList header{table.Key()};
    for (const FieldSpec& field : table.Fields()) {
        header.append(field.name);
    }
    QByteArray out = CsvRow(header);
    for (const TableEntry& entry : table.Entries(image)) {
        QStringList row{entry.label};
        for (const auto& value : table.Read(image, entry.value)) {
            row.append(ValueText(value));
        }
        out += CsvRow(row);
    }
    return out;
}
