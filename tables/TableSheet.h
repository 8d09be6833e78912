#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

class EntrySortFilter;
class GameTableModel;
class QLabel;
class QLineEdit;
class QTableView;

// One game table as a spreadsheet: a filter box over the entry labels, the table sorted by a
// click on a column header and edited in place, and a line for what an edit could not do.
//   typing, F2 or Enter  edit the current cell; Enter saves it, Escape cancels
//   Ctrl+Enter           while editing: put the typed value into every selected cell of the column
//   Ctrl+C, Ctrl+V       copy the selection as tab-separated text, paste such text at the selection
//   Ctrl+F               the filter box
// Double-clicking a row's label, or Open in Editor on its context menu, opens the entry's editor.
// While another file is compared, the context menu takes the selected values, or the selected
// rows' entries, from that file.
class TableSheet : public QWidget {
    Q_OBJECT
public:
    explicit TableSheet(GameTableModel& model, QWidget* parent = nullptr);

    [[nodiscard]] QTableView* View() const { return view_; }
    [[nodiscard]] QLineEdit* Filter() const { return filter_; }
    // What the last edit, fill or paste could not do; empty after one that succeeded.
    [[nodiscard]] QString Message() const;

    // Puts `text`, read as typed, into every selected cell; they must be in one column.
    void FillSelection(const QString& text);
    void CopySelection() const;
    // Pastes tab-separated `text` with its top-left cell at the selection's top-left cell. Each
    // value is checked as `orvanta-cli import` checks it; one bad value and nothing is written.
    void Paste(const QString& text);

    // What a take from the compared file covers: the selected cells, or every field of the
    // selected cells' rows.
    enum class Scope { kValues, kEntries };
    // Writes the compared file's values into the selection's cells that differ from it, as one
    // step.
    void TakeFromCompared(Scope scope);

signals:
    void OpenEntry(const QString& tableKey, std::uint32_t entry);

private:
    void ShowProblem(const QString& problem);
    void OpenRow(int proxyRow);
    void ShowContextMenu(const QPoint& at);

    GameTableModel& model_;
    EntrySortFilter* proxy_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QTableView* view_ = nullptr;
    QLabel* message_ = nullptr;
};
