/*
 * Supplies the default behaviour of a table, built on its own Entries and Read, and holds the
 * single list of tables that a key is looked up in. Item values and labels come from Entries;
 * whether a field can be typed or edited comes from Read, where a field without a value is absent.
 * A field is passed around as its position in fields_, which must also be its position in what
 * Read returns.
 */
#include "changes/GameTable.h"

#include "changes/ByteTableView.h"
#include "changes/MonsterTableView.h"
#include "changes/ShopTableView.h"
#include "common/HexText.h"
#include "editors/ArmorTable.h"
#include "editors/GoldDropTable.h"
#include "editors/WeaponTable.h"

#include <algorithm>

int GameTable::FieldIndex(QStringView name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A table whose Entries is itself built on EntryItems must override this, or the two would call
// each other without end.
std::vector<std::uint32_t> GameTable::EntryItems(const RomImage& image) const {
    std::vector<std::uint32_t> items;
    for (const TableEntry& entry : Entries(image)) {
        items.push_back(entry.value);
    }
    return items;
}

std::vector<QString> GameTable::EntryLabels(const RomImage& image,
                                            std::span<const std::uint32_t> entries) const {
    // The whole list is made once for all the labels wanted.
    const std::vector<TableEntry> listed = Entries(image);
    std::vector<QString> labels;
    labels.reserve(entries.size());
    for (const std::uint32_t entry : entries) {
        const auto found = std::find_if(listed.begin(), listed.end(),
                                        [entry](const TableEntry& e) { return e.value == entry; });
        // An entry that is not listed gets a null string, so the labels stay in step with
        // `entries`.
        labels.push_back(found != listed.end() ? found->label : QString());
    }
    return labels;
}

std::optional<std::uint32_t> GameTable::ParseTyped(int field, QStringView text) const {
    const TableField& named = fields_[static_cast<std::size_t>(field)];
    const std::optional<std::uint32_t> number = ScanHex(FirstChars(text, named.typedChars));
    if (!number || named.max > 0xFFFF) {
        return number;
    }
    // The mask follows the field's width, not its max: for a max of 0xFF, "1FF" gives 0xFF, while
    // for a max of 0x0F, "1F" stays 0x1F and is left to a range check.
    return named.max > 0xFF ? *number & 0xFFFF : *number & 0xFF;
}

bool GameTable::Typable(const RomImage& image, std::uint32_t entry, int field) const {
    return Read(image, entry)[static_cast<std::size_t>(field)].has_value();
}

// Judges by the fields present before the edits, which suits a table where no edit changes which
// fields an entry has.
std::vector<int> GameTable::Refused(const RomImage& image, std::uint32_t entry,
                                    const FieldValues& edits) const {
    const FieldValues current = Read(image, entry);
    std::vector<int> refused;
    for (std::size_t f = 0; f < edits.size(); ++f) {
        if (edits[f] && !current[f]) {
            refused.push_back(static_cast<int>(f));
        }
    }
    return refused;
}

// The statics are built in order on the first call, so each editor table exists before the view
// that is given it.
const std::vector<const GameTable*>& GameTables() {
    static const ArmorTable armorTable;
    static const WeaponTable weaponTable;
    static const GoldDropTable goldDropTable;
    static const ByteTableView armor(QStringLiteral("armor"), QStringLiteral("Armor"), armorTable,
                                     ArmorTable::kFieldNames);
    static const ByteTableView weapons(QStringLiteral("weapons"), QStringLiteral("Weapons"),
                                       weaponTable, WeaponTable::kFieldNames);
    static const ByteTableView goldDrops(QStringLiteral("golddrops"), QStringLiteral("Gold Drops"),
                                         goldDropTable, GoldDropTable::kFieldNames);
    static const MonsterTableView monsters;
    static const ShopTableView shops;
    static const std::vector<const GameTable*> tables = {&armor, &weapons, &goldDrops, &monsters,
                                                         &shops};
    return tables;
}

const GameTable* FindGameTable(QStringView key) {
    for (const GameTable* table : GameTables()) {
        if (table->Key() == key) {
            return table;
        }
    }
    return nullptr;
}

QString EntryStepName(const QString& title, const QString& entryLabel) {
    return title + QStringLiteral(", ") + entryLabel;
}
