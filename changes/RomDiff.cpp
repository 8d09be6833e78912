/*
 * Compares two images in two passes and renders the result as text or JSON. The first pass asks
 * each game table for entries that read differently, records their changed fields and marks the
 * bytes behind those fields as explained. The second pass walks the whole image and gathers the
 * differing bytes left unmarked into ranges, so it has to run after every table is done.
 */
#include "changes/RomDiff.h"

#include "changes/GameTable.h"
#include "changes/TableText.h"
#include "common/HexText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace {

QString Shown(const std::optional<std::uint32_t>& value) {
    return value ? FormatHex(*value) : QStringLiteral("-");
}

QJsonValue JsonValue(const std::optional<std::uint32_t>& value) {
    return value ? QJsonValue(FormatHex(*value)) : QJsonValue(QJsonValue::Null);
}

}  // namespace

QString ByteRangeText(const ByteRange& range) {
    QString first = FormatHex(static_cast<std::uint32_t>(range.first));
    if (range.first == range.last) {
        return first;
    }
    return first + u'-' + FormatHex(static_cast<std::uint32_t>(range.last));
}

RomDifference DiffRoms(const RomImage& before, const RomImage& after, LabelsFrom labels) {
    const RomImage& labelled = labels == LabelsFrom::kBefore ? before : after;
    RomDifference difference;
    std::vector<bool> explained(kRomSize, false);
    for (const GameTable* table : GameTables()) {
        std::vector<std::uint32_t> changed;
        // The entry list comes from the first image alone, and the same item value then selects
        // the entry in both.
        for (const std::uint32_t entry : table->EntryItems(before)) {
            if (!table->ReadsSame(before, after, entry)) {
                changed.push_back(entry);
            }
        }
        if (changed.empty()) {
            continue;
        }
        // The changed entries are labelled together: a table lists its labels all at once.
        const std::vector<QString> labels = table->EntryLabels(labelled, changed);
        // Labels are matched to entries by position, so EntryLabels has to return one per changed
        // entry, in the same order.
        for (std::size_t e = 0; e < changed.size(); ++e) {
            const std::uint32_t entry = changed[e];
            const FieldValues a = table->Read(before, entry);
            const FieldValues b = table->Read(after, entry);
            // Values are paired by field index, which needs both readings to hold the same fields
            // in the same order. An absent value differs from any present one, so a field that
            // appears or vanishes is listed too.
            for (std::size_t f = 0; f < a.size(); ++f) {
                if (a[f] == b[f]) {
                    continue;
                }
                difference.fields.push_back({table->Title(), labels[e], table->Fields()[f].name,
                                             a[f], b[f], table->Key(), entry});
                const int field = static_cast<int>(f);
                // A field can lie at different offsets in the two images, for example after a
                // pointer change, so its bytes are marked at both places.
                for (const RomImage* image : {&before, &after}) {
                    for (const std::size_t offset : table->FieldOffsets(*image, entry, field)) {
                        explained[offset] = true;
                    }
                }
            }
        }
    }
    constexpr std::size_t kBlock = 64;  // equal stretches are skipped a block at a time
    for (std::size_t i = 0; i < kRomSize; ++i) {
        // The test runs only at multiples of 64 with a full block left, which keeps memcmp inside
        // the image. After an equal block at 128, i becomes 191 and the loop's own step moves it
        // to 192.
        if (i % kBlock == 0 && i + kBlock <= kRomSize &&
            std::memcmp(&before[i], &after[i], kBlock) == 0) {
            i += kBlock - 1;
            continue;
        }
        if (before[i] == after[i] || explained[i]) {
            continue;
        }
        // A range grows only when it ends right before this byte. Changes at 10, 11 and 13 give
        // 10-11 and 13, and an explained byte in between splits a range just as an equal one does.
        if (!difference.otherBytes.empty() && difference.otherBytes.back().last + 1 == i) {
            difference.otherBytes.back().last = i;
        } else {
            difference.otherBytes.push_back({i, i});
        }
    }
    return difference;
}

QByteArray DiffText(const RomDifference& difference) {
    QString out;
    for (const FieldChange& change : difference.fields) {
        out += QStringLiteral("%1, %2, %3: %4 -> %5\n")
                   .arg(change.table, change.entry, change.field, Shown(change.before),
                        Shown(change.after));
    }
    for (const ByteRange& range : difference.otherBytes) {
        out += QStringLiteral("Other bytes, %1\n").arg(ByteRangeText(range));
    }
    return out.toUtf8();
}

QByteArray DiffJson(const RomDifference& difference) {
    QJsonArray fields;
    for (const FieldChange& change : difference.fields) {
        fields.append(QJsonObject{{"table", change.table},
                                  {"entry", change.entry},
                                  {"field", change.field},
                                  {"before", JsonValue(change.before)},
                                  {"after", JsonValue(change.after)}});
    }
    // A single changed byte still gets both keys, with equal values, unlike the short form in the
    // text output.
    QJsonArray bytes;
    for (const ByteRange& range : difference.otherBytes) {
        bytes.append(QJsonObject{{"first", FormatHex(static_cast<std::uint32_t>(range.first))},
                                 {"last", FormatHex(static_cast<std::uint32_t>(range.last))}});
    }
    return QJsonDocument(QJsonObject{{"fields", fields}, {"otherBytes", bytes}}).toJson();
}
