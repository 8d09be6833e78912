#pragma once

#include <QStringList>
#include <QTreeWidget>

#include <span>

// A read-only list of rows in columns under headings. A row's place is handed back when the row
// is activated: double-clicked, or Enter pressed on it.
class ReportList : public QTreeWidget {
    Q_OBJECT
public:
    explicit ReportList(QWidget* parent = nullptr);

    void SetColumns(const QStringList& headings);
    // Puts `rows` in the place of the `count` rows from `first` on. Rows kept in their place keep
    // their item, and with it the selection and the current row.
    void ReplaceRows(int first, int count, std::span<const QStringList> rows);
    [[nodiscard]] int RowCount() const { return topLevelItemCount(); }
    [[nodiscard]] QStringList RowCells(int row) const;

signals:
    void RowActivated(int row);
};
