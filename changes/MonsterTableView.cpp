/*
 * Presents monster records as a table in which one packed record field appears as several separate
 * fields. Map ties each table field to its record field and piece; reading goes through PartValue,
 * and writing folds edits back into record bytes through Edited and WithPart. Which fields a
 * record has depends on its length and on its own values, so an edit can add or remove fields.
 * Refused therefore judges the layout after the edits, and Write saves in up to two passes.
 */
#include "changes/MonsterTableView.h"

#include "common/Latin1Text.h"
#include "monsters/MonsterBitFields.h"
#include "monsters/MonsterCatalogue.h"
#include "monsters/MonsterFieldNames.h"
#include "monsters/MonsterFieldText.h"
#include "monsters/MonsterRecordCopy.h"
#include "monsters/MonsterTable.h"

#include <array>
#include <cstring>

namespace {

// What a view field stands for: a whole record field, or one part of kResistanceField.
enum class FieldPiece { kWhole, kResistance, kGoldDrop };

// The resistances and the gold drop share one `recordField`, so several view fields can lead to
// the same byte. `resistance` has meaning only for kResistance.
struct ViewField {
    int recordField;
    FieldPiece piece;
    std::size_t resistance = 0;  // the position in kResistances
};

// The record fields in order, with kResistanceField replaced by its five controls.
std::vector<ViewField> ViewFields() {
    std::vector<ViewField> fields;
    for (int k = 0; k < kMonsterFieldCount; ++k) {
        if (k != kResistanceField) {
            fields.push_back({k, FieldPiece::kWhole});
            continue;
        }
        for (std::size_t r = 0; r < kResistances.size(); ++r) {
            fields.push_back({k, FieldPiece::kResistance, r});
        }
        fields.push_back({k, FieldPiece::kGoldDrop});
    }
    return fields;
}

// Positions here are the field numbers used throughout the view. NamedFields walks the same list,
// which keeps Fields() and Map() in step; a change of order must come from ViewFields.
const std::vector<ViewField>& Map() {
    static const std::vector<ViewField> fields = ViewFields();
    return fields;
}

std::vector<TableField> NamedFields() {
    std::vector<TableField> fields;
    for (const ViewField& field : Map()) {
        switch (field.piece) {
            case FieldPiece::kWhole:
                fields.push_back({Latin1(kMonsterFieldNames[field.recordField]), 0xFF});
                break;
            case FieldPiece::kResistance:
                fields.push_back({Latin1(kResistances[field.resistance].name), 1});
                break;
            case FieldPiece::kGoldDrop:
                fields.push_back({Latin1(kGoldDropName), 0x0F});
                break;
        }
    }
    return fields;
}

// Takes out of a record byte the value one control shows: 0 or 1 for a resistance, the index for
// the gold drop, or the byte unchanged.
std::uint32_t PartValue(const ViewField& field, std::uint8_t byte) {
    switch (field.piece) {
        case FieldPiece::kResistance:
            return IsBitSet(byte, kResistances[field.resistance].bit) ? 1 : 0;
        case FieldPiece::kGoldDrop:
            return GoldDropIndex(byte);
        case FieldPiece::kWhole:
            break;
    }
    return byte;
}

// The reverse of PartValue: replaces one piece and keeps the others. Any nonzero value sets a
// resistance bit, and the gold drop is composed with the resistance bits already in the byte.
std::uint8_t WithPart(const ViewField& field, std::uint8_t byte, std::uint32_t value) {
    switch (field.piece) {
        case FieldPiece::kResistance:
            return WithBit(byte, kResistances[field.resistance].bit, value != 0);
        case FieldPiece::kGoldDrop:
            return ComposeField20(byte & kResistanceMask, static_cast<std::uint8_t>(value));
        case FieldPiece::kWhole:
            break;
    }
    return static_cast<std::uint8_t>(value);
}

// The record's values with the edits in place, and the fields they name.
struct EditedRecord {
    MonsterValues values;
    std::array<bool, kMonsterFieldCount> given{};
};

// `edits` must have a place for every view field, since all of them are looked at.
EditedRecord Edited(const MonsterValues& stored, const FieldValues& edits) {
    EditedRecord edited{stored, {}};
    for (std::size_t i = 0; i < Map().size(); ++i) {
        if (!edits[i]) {
            continue;
        }
        const ViewField& field = Map()[i];
        // Starts from the value edited so far, not the stored one, so edits to two resistances and
        // the gold drop add up in one byte instead of the last one winning.
        edited.values[field.recordField] =
            WithPart(field, edited.values[field.recordField], *edits[i]);
        edited.given[field.recordField] = true;
    }
    return edited;
}

}  // namespace

MonsterTableView::MonsterTableView()
    : GameTable(QStringLiteral("monsters"), QStringLiteral("Monsters"), NamedFields()) {}

// Builds on EntryItems, so this class must keep its own version of that method; the base one calls
// Entries.
std::vector<TableEntry> MonsterTableView::Entries(const RomImage& image) const {
    std::vector<TableEntry> entries;
    for (const std::uint32_t entry : EntryItems(image)) {
        entries.push_back({EntryLabel(image, entry), entry});
    }
    return entries;
}

// An item value is the monster's index, from 0 to kMonsterCount - 1, whatever the image holds.
std::vector<std::uint32_t> MonsterTableView::EntryItems(const RomImage& /*image*/) const {
    std::vector<std::uint32_t> items(kMonsterCount);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = static_cast<std::uint32_t>(i);
    }
    return items;
}

// Makes just the labels asked for, while the base version would first build the whole list. No
// lookup is done, so each entry must be a valid monster index.
std::vector<QString> MonsterTableView::EntryLabels(const RomImage& image,
                                                   std::span<const std::uint32_t> entries) const {
    std::vector<QString> labels;
    labels.reserve(entries.size());
    for (const std::uint32_t entry : entries) {
        labels.push_back(EntryLabel(image, entry));
    }
    return labels;
}

QString MonsterTableView::EntryLabel(const RomImage& image, std::uint32_t entry) {
    const auto index = static_cast<MonsterIndex>(entry);
    return MonsterLabel(index, MonsterRecordOffset(image, index));
}

FieldValues MonsterTableView::Read(const RomImage& image, std::uint32_t entry) const {
    const auto index = static_cast<MonsterIndex>(entry);
    const MonsterRecord record = ReadMonsterRecord(image, index);
    const int length = MonsterRecordLength(index);
    FieldValues values(Map().size());
    for (std::size_t i = 0; i < Map().size(); ++i) {
        const ViewField& field = Map()[i];
        // An absent field stays without a value, which is how Typable and Refused recognise it.
        if (FieldPresent(length, record.values, field.recordField)) {
            values[i] = PartValue(field, record.values[field.recordField]);
        }
    }
    return values;
}

// The length depends on the monster alone, so equal offsets and equal bytes over that length are
// enough. The offsets are compared first because a record found at another place is reported as
// changed without looking at its bytes.
bool MonsterTableView::ReadsSame(const RomImage& a, const RomImage& b, std::uint32_t entry) const {
    const auto index = static_cast<MonsterIndex>(entry);
    const std::uint32_t offset = MonsterRecordOffset(a, index);
    return offset == MonsterRecordOffset(b, index) &&
           std::memcmp(&a[offset], &b[offset],
                       static_cast<std::size_t>(MonsterRecordLength(index))) == 0;
}

std::vector<std::size_t> MonsterTableView::FieldOffsets(const RomImage& image, std::uint32_t entry,
                                                        int field) const {
    const auto index = static_cast<MonsterIndex>(entry);
    const MonsterRecord record = ReadMonsterRecord(image, index);
    // The location is looked up by record field, so every piece of the packed field gives the same
    // offset.
    const std::optional<std::size_t> offset = LocateMonsterFields(
        record.Offset(), MonsterRecordLength(index), record.values)[Map()[field].recordField];
    if (offset) {
        return {*offset};
    }
    return {};
}

std::optional<std::uint32_t> MonsterTableView::ParseTyped(int field, QStringView text) const {
    const ViewField& viewed = Map()[static_cast<std::size_t>(field)];
    if (viewed.piece == FieldPiece::kWhole) {
        return TypedMonsterFieldByte(viewed.recordField, text);
    }
    // Pieces use the base scan, which does not apply their max: "2" typed for a resistance gives
    // 2, although its max is 1.
    return GameTable::ParseTyped(field, text);
}

std::vector<int> MonsterTableView::Refused(const RomImage& image, std::uint32_t entry,
                                           const FieldValues& edits) const {
    const auto index = static_cast<MonsterIndex>(entry);
    const int length = MonsterRecordLength(index);
    // Presence is tested against the edited values, so an edit to a field that another edit brings
    // in is accepted, while one to a field absent both before and after is refused.
    const MonsterValues written = Edited(ReadMonsterRecord(image, index).values, edits).values;
    const FieldValues current = Read(image, entry);
    std::vector<int> refused;
    for (std::size_t f = 0; f < edits.size(); ++f) {
        // A field the new layout drops is still accepted with the value it holds now, as an
        // export holds it: leaving it unwritten loses nothing.
        if (edits[f] && !FieldPresent(length, written, Map()[f].recordField) &&
            current[f] != edits[f]) {
            refused.push_back(static_cast<int>(f));
        }
    }
    return refused;
}

// The caller's fields are split by whether the layout had them before the save. A given field that
// neither the old nor the new layout has is not written.
void MonsterTableView::Write(RomImage& image, std::uint32_t entry, const FieldValues& edits) const {
    const auto index = static_cast<MonsterIndex>(entry);
    const int length = MonsterRecordLength(index);
    // A save reads and writes this record only.
    MonsterRecord record = ReadMonsterRecord(image, index);
    const EditedRecord edited = Edited(record.values, edits);

    // First the fields the shown layout has, then those that its new field 10 brings in.
    std::array<bool, kMonsterFieldCount> shownBefore{};
    MonsterFieldBytes first{};
    for (int k = 0; k < kMonsterFieldCount; ++k) {
        shownBefore[k] = FieldPresent(length, record.values, k);
        if (edited.given[k] && shownBefore[k]) {
            first[k] = edited.values[k];
        }
    }
    // This save must come first: it puts the new layout into `record`, which the tests of presence
    // below rely on.
    SaveMonsterRecord(image, index, record, first);

    // The brought-in fields now hold the image's bytes, which a partial field 20 builds on.
    const EditedRecord shownAfter = Edited(record.values, edits);
    MonsterFieldBytes second{};
    bool broughtIn = false;
    for (int k = 0; k < kMonsterFieldCount; ++k) {
        // Leaves out what the first pass handled, so no field is given to both saves.
        if (edited.given[k] && !shownBefore[k] && FieldPresent(length, record.values, k)) {
            second[k] = shownAfter.values[k];
            broughtIn = true;
        }
    }
    // Without a brought-in field the first save has done everything, and a second would have no
    // values to write.
    if (broughtIn) {
        SaveMonsterRecord(image, index, record, second);
    }
}
