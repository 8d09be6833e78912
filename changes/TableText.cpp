/*
 * Turns table values into hexadecimal text and back, and writes whole tables as JSON or CSV. Both
 * exports walk a table's entries, read each one's values in field order and pass them through
 * ValueText; JSON leaves absent fields out, while CSV keeps their cells so that columns stay
 * aligned. ParseValueText is the way back for imports.
 */
#include "changes/TableText.h"

#include "changes/CsvText.h"
#include "common/HexText.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

QString ValueText(const std::optional<std::uint32_t>& value) {
    return value ? FormatHex(*value) : QString();
}

std::optional<std::uint32_t> ParseValueText(QStringView text) {
    if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        text = text.sliced(2);
    }
    // Catches a bare "0x" as well as empty text; without it both would be read as 0.
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // Read in place: an import reads thousands of values.
    std::uint32_t value = 0;
    for (const QChar c : text) {
        const int digit = HexDigitValue(c);
        // Tested before the shift, which would push out the top digit. After seven F digits the
        // value is 0FFFFFFF and an eighth still fits; a ninth is refused. Leading zeros never trip
        // it, however many.
        if (digit < 0 || value > 0x0FFFFFFFU) {
            return std::nullopt;
        }
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

QByteArray JsonString(const QString& text) {
    // Labels and values are plain text; only the odd one needs JSON's escapes.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= u' ' && c != u'"' && c != u'\\' && c.unicode() < 0x7F;
    });
    if (plain) {
        return '"' + text.toLatin1() + '"';
    }
    // QJsonDocument writes only arrays and objects at the top, so the text is wrapped in an array
    // and the two brackets are cut off again.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray ExportJson(const RomImage& image, const std::vector<const GameTable*>& tables) {
    QByteArray out = "{\n";
    out.reserve(qsizetype{256} * 1024);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const GameTable& table = *tables[t];
        out += "    " + JsonString(table.Key()) + ": [\n";
        const std::vector<TableEntry> entries = table.Entries(image);
        for (std::size_t e = 0; e < entries.size(); ++e) {
            out += "        {\n            \"entry\": " + JsonString(entries[e].label);
            const FieldValues values = table.Read(image, entries[e].value);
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
    for (const TableField& field : table.Fields()) {
        header.append(field.name);
    }
    QByteArray out = CsvRow(header);
    for (const TableEntry& entry : table.Entries(image)) {
        QStringList row{entry.label};
        for (const auto& value : table.Read(image, entry.value)) {
            row.append(KeptAsText(ValueText(value)));
        }
        out += CsvRow(row);
    }
    return out;
}
