/*
 * Filters rows by label and orders them by number, on top of a source model that supplies
 * kValueRole and has its labels as vertical headers. SetLabelFilter stores the text and reruns the
 * filter; Qt's proxy then calls back filterAcceptsRow and lessThan with source rows.
 */
#include "tables/EntrySortFilter.h"

#include "tables/GameTableModel.h"

void EntrySortFilter::SetLabelFilter(const QString& text) {
    labelFilter_ = text;
    invalidateRowsFilter();
}

bool EntrySortFilter::filterAcceptsRow(int sourceRow, const QModelIndex& /*sourceParent*/) const {
    if (labelFilter_.isEmpty()) {
        return true;
    }
    return sourceModel()
        ->headerData(sourceRow, Qt::Vertical, Qt::DisplayRole)
        .toString()
        .contains(labelFilter_, Qt::CaseInsensitive);
}

bool EntrySortFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // The displayed text is hexadecimal, so the comparison uses the role that gives the number
    // itself.
    const QVariant a = left.data(GameTableModel::kValueRole);
    const QVariant b = right.data(GameTableModel::kValueRole);
    if (!a.isValid() || !b.isValid()) {
        // Descending order asks lessThan(right, left): an absent value stays last either way.
        const bool ascending = sortOrder() == Qt::AscendingOrder;
        // With one value absent, ascending order returns true when a is the present one,
        // descending order when b is. Two absent values return false both ways round and so count
        // as equal.
        return a.isValid() ? ascending : (b.isValid() && !ascending);
    }
    if (a.toUInt() != b.toUInt()) {
        return a.toUInt() < b.toUInt();
    }
    // Equal values fall back to source row order, which a descending sort reverses.
    return left.row() < right.row();
}
