#include "toolkit/ReportList.h"

#include <QHeaderView>

ReportList::ReportList(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        emit RowActivated(item->data(0, Qt::UserRole).value<quint32>());
    });
}

void ReportList::SetColumns(const QStringList& headings) {
    setColumnCount(static_cast<int>(headings.size()));
    setHeaderLabels(headings);
}

void ReportList::AddRow(const QStringList& cells, std::uint32_t value) {
    auto* item = new QTreeWidgetItem(this, cells);
    item->setData(0, Qt::UserRole, QVariant::fromValue<quint32>(value));
}

void ReportList::SetRowCells(int row, const QStringList& cells) {
    QTreeWidgetItem* item = topLevelItem(row);
    for (int column = 0; item && column < cells.size(); ++column) {
        item->setText(column, cells[column]);
    }
}

void ReportList::KeepRows(int count) {
    while (topLevelItemCount() > count) {
        delete takeTopLevelItem(topLevelItemCount() - 1);
    }
}

QStringList ReportList::RowCells(int row) const {
    QStringList cells;
    const QTreeWidgetItem* item = topLevelItem(row);
    for (int column = 0; item && column < columnCount(); ++column) {
        cells.push_back(item->text(column));
    }
    return cells;
}
