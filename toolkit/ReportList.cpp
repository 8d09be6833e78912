/*
 * Shows rows of text as root items of a tree widget and updates them in place. SetColumns sets how
 * many columns there are, ReplaceRows edits, removes or adds items, and RowCells reads their texts
 * back.
 */
#include "toolkit/ReportList.h"

#include <QHeaderView>

#include <algorithm>

ReportList::ReportList(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    connect(this, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { emit RowActivated(indexOfTopLevelItem(item)); });
}

void ReportList::SetColumns(const QStringList& headings) {
    setColumnCount(static_cast<int>(headings.size()));
    setHeaderLabels(headings);
}

void ReportList::ReplaceRows(int first, int count, std::span<const QStringList> rows) {
    // With count 5 and 3 new rows, kept is 3, rows first + 4 and first + 3 go and none is added.
    // The range must exist: its items are used without a null check.
    const int kept = std::min(count, static_cast<int>(rows.size()));
    for (int i = 0; i < kept; ++i) {
        QTreeWidgetItem* item = topLevelItem(first + i);
        const QStringList& cells = rows[static_cast<std::size_t>(i)];
        for (int column = 0; column < cells.size(); ++column) {
            if (item->text(column) != cells[column]) {
                item->setText(column, cells[column]);
            }
        }
    }
    // Going from the end keeps the remaining positions valid. A taken item belongs to the caller,
    // hence the delete.
    for (int i = count - 1; i >= kept; --i) {
        delete takeTopLevelItem(first + i);
    }
    QList<QTreeWidgetItem*> added;
    for (std::size_t i = static_cast<std::size_t>(kept); i < rows.size(); ++i) {
        added.append(new QTreeWidgetItem(rows[i]));
    }
    insertTopLevelItems(first + kept, added);
}

QStringList ReportList::RowCells(int row) const {
    QStringList cells;
    const QTreeWidgetItem* item = topLevelItem(row);
    // A row that does not exist gives an empty list.
    for (int column = 0; item && column < columnCount(); ++column) {
        cells.push_back(item->text(column));
    }
    return cells;
}
