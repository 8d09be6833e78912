#include "changes/ChangesList.h"

#include "changes/GameTable.h"
#include "changes/RomDiff.h"
#include "changes/TableText.h"

#include <QHash>

#include <map>

namespace {

// The entry labels of the working image, by table and item value: a monster's label can name
// its record's offset, which a pointer change moves.
class WorkingLabels {
public:
    explicit WorkingLabels(const RomImage& working) : working_(working) {}

    [[nodiscard]] QString Label(const FieldChange& change) {
        auto labels = byTable_.find(change.tableKey);
        if (labels == byTable_.end()) {
            QHash<std::uint32_t, QString> table;
            if (const GameTable* game = FindGameTable(change.tableKey)) {
                for (const TableEntry& entry : game->Entries(working_)) {
                    table.insert(entry.value, entry.label);
                }
            }
            labels = byTable_.emplace(change.tableKey, std::move(table)).first;
        }
        return labels->second.value(change.item, change.entry);
    }

private:
    const RomImage& working_;
    std::map<QString, QHash<std::uint32_t, QString>> byTable_;
};

}  // namespace

std::size_t ChangesList::OtherByteCount() const {
    std::size_t count = 0;
    for (const ByteChangeRow& row : otherBytes) {
        count += row.count;
    }
    return count;
}

ChangesList ListChanges(const RomImage& opened, const RomImage& working) {
    const RomDifference difference = DiffRoms(opened, working);
    ChangesList list;
    WorkingLabels labels(working);
    list.fields.reserve(difference.fields.size());
    for (const FieldChange& change : difference.fields) {
        list.fields.push_back({change.table, labels.Label(change), change.field,
                               ValueText(change.before), ValueText(change.after), change.tableKey,
                               change.item});
    }
    list.otherBytes.reserve(difference.otherBytes.size());
    for (const ByteRange& range : difference.otherBytes) {
        list.otherBytes.push_back({range.first, range.last, range.Count(), ByteRangeText(range)});
    }
    return list;
}
