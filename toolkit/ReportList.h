#pragma once

#include <QStringList>
#include <QTreeWidget>

#include <cstdint>

// A read-only list of rows in columns under headings. Each row carries a 32-bit value, handed
// back when the row is activated: double-clicked, or Enter pressed on it.
class ReportList : public QTreeWidget {
    Q_OBJECT
public:
    explicit ReportList(QWidget* parent = nullptr);

    void SetColumns(const QStringList& headings);
    void AddRow(const QStringList& cells, std::uint32_t value);
    // Gives the row new cells, keeping its value.
    void SetRowCells(int row, const QStringList& cells);
    // Removes the rows from `count` on.
    void KeepRows(int count);
    void RemoveAllRows() { clear(); }
    [[nodiscard]] int RowCount() const { return topLevelItemCount(); }
    [[nodiscard]] QStringList RowCells(int row) const;

signals:
    void RowActivated(std::uint32_t value);
};
