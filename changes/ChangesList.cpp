/*
 * Turns the differences between two images into rows and updates an existing list in place.
 * Refresh compares the images, then Splice keeps the rows that already match at both ends and
 * rebuilds the stretch between them, once for field rows and once for byte rows. The returned
 * splices let a view repeat the same replacements, in that order.
 */
#include "changes/ChangesList.h"

#include "changes/RomDiff.h"
#include "changes/TableText.h"

#include <algorithm>
#include <iterator>

namespace {

FieldChangeRow RowOf(const FieldChange& change) {
    return {change.table,
            change.entry,
            change.field,
            ValueText(change.before),
            ValueText(change.after),
            change.tableKey,
            change.item,
            change.before,
            change.after};
}

ByteChangeRow RowOf(const ByteRange& range) {
    return {range.first, range.last, range.Count(), ByteRangeText(range)};
}

// The display texts of the values are left out, since they follow from the values compared here.
bool Shows(const FieldChangeRow& row, const FieldChange& change) {
    return row.item == change.item && row.beforeValue == change.before &&
           row.afterValue == change.after && row.field == change.field &&
           row.entry == change.entry && row.tableKey == change.tableKey;
}

bool Shows(const ByteChangeRow& row, const ByteRange& range) {
    return row.first == range.first && row.last == range.last;
}

// Makes `rows` show `changes`: the rows between the first and the last that do not show their
// change are replaced, and only those are made.
template <class Row, class Change>
RowSplice Splice(std::vector<Row>& rows, const std::vector<Change>& changes) {
    const std::size_t shortest = std::min(rows.size(), changes.size());
    std::size_t same = 0;
    while (same < shortest && Shows(rows[same], changes[same])) {
        ++same;
    }
    std::size_t sameAtEnd = 0;
    // The limit keeps the two matching ends from overlapping: for rows a a and changes a a a, the
    // front takes both, the end takes none, and the splice is one row added at 2.
    while (sameAtEnd < shortest - same &&
           Shows(rows[rows.size() - 1 - sameAtEnd], changes[changes.size() - 1 - sameAtEnd])) {
        ++sameAtEnd;
    }
    const RowSplice splice{same, rows.size() - same - sameAtEnd, changes.size() - same - sameAtEnd};
    std::vector<Row> made;
    made.reserve(splice.added);
    for (std::size_t i = same; i < same + splice.added; ++i) {
        made.push_back(RowOf(changes[i]));
    }
    const auto at = rows.begin() + static_cast<std::ptrdiff_t>(same);
    rows.insert(rows.erase(at, at + static_cast<std::ptrdiff_t>(splice.removed)),
                std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
    return splice;
}

}  // namespace

std::size_t ChangesList::OtherByteCount() const {
    std::size_t count = 0;
    for (const ByteChangeRow& row : otherBytes) {
        count += row.count;
    }
    return count;
}

std::array<RowSplice, 2> ChangesList::Refresh(const RomImage& opened, const RomImage& working) {
    // The entries as the working image labels them, as the editors' lists do.
    const RomDifference difference = DiffRoms(opened, working, LabelsFrom::kAfter);
    const RowSplice fieldRows = Splice(fields, difference.fields);
    RowSplice byteRows = Splice(otherBytes, difference.otherBytes);
    // `fields` already has its new size here, so the index counts past the refreshed field rows:
    // byte row 0 after three field rows is row 3.
    byteRows.first += fields.size();
    return {fieldRows, byteRows};
}

ChangesList ListChanges(const RomImage& opened, const RomImage& working) {
    ChangesList list;
    list.Refresh(opened, working);
    return list;
}
