#pragma once

#include <QSortFilterProxyModel>

// Sorts a game table's rows by the numeric value of a column, absent values last in either
// order, and keeps the rows whose entry label contains the filter text, in any case.
class EntrySortFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetLabelFilter(const QString& text);

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow,
                                        const QModelIndex& sourceParent) const override;
    [[nodiscard]] bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString labelFilter_;
};
