#include "changes/ChangesList.h"

#include "changes/RomDiff.h"
#include "changes/TableText.h"

std::size_t ChangesList::OtherByteCount() const {
    std::size_t count = 0;
    for (const ByteChangeRow& row : otherBytes) {
        count += row.count;
    }
    return count;
}

bool ChangesList::SameRow(std::size_t row, const ChangesList& other, std::size_t otherRow) const {
    const bool field = row < fields.size();
    if (field != (otherRow < other.fields.size())) {
        return false;
    }
    return field ? fields[row] == other.fields[otherRow]
                 : otherBytes[row - fields.size()] ==
                       other.otherBytes[otherRow - other.fields.size()];
}

ChangesList ListChanges(const RomImage& opened, const RomImage& working) {
    // The entries as the working image labels them, as the editors' lists do.
    const RomDifference difference = DiffRoms(opened, working, LabelsFrom::kAfter);
    ChangesList list;
    list.fields.reserve(difference.fields.size());
    for (const FieldChange& change : difference.fields) {
        list.fields.push_back({change.table, change.entry, change.field, ValueText(change.before),
                               ValueText(change.after), change.tableKey, change.item});
    }
    list.otherBytes.reserve(difference.otherBytes.size());
    for (const ByteRange& range : difference.otherBytes) {
        list.otherBytes.push_back({range.first, range.last, range.Count(), ByteRangeText(range)});
    }
    return list;
}
