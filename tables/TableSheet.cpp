/*
 * Lays a label filter, a sortable grid and a message line over one table model, and turns grid
 * gestures into batches of edits. Fill, paste and take from the compared file go the same way:
 * read the selection in proxy rows, map it to source cells, gather the edits, then hand the batch
 * to the model's Apply, whose answer goes to the message line. A refusal met while gathering
 * returns before Apply, so nothing has been written by then. Copy and paste count rows as the grid
 * shows them, filtered and sorted.
 */
#include "tables/TableSheet.h"

#include "tables/EntrySortFilter.h"
#include "tables/GameTableModel.h"
#include "tables/PastedBlock.h"
#include "tables/SheetView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

// The selection's bounding rectangle in the view's rows and columns.
struct Rectangle {
    // The ends are inclusive, so a bottom of -1 under a top of 0 makes the default rectangle
    // empty.
    int top = 0;
    int left = 0;
    int bottom = -1;
    int right = -1;
};

// Starts inside out, so the first cell sets all four sides: cells (2,3) and (5,1) give rows 2 to 5
// and columns 1 to 3. Callers turn away an empty selection first.
Rectangle Bounds(const QModelIndexList& cells) {
    Rectangle bounds{INT_MAX, INT_MAX, -1, -1};
    for (const QModelIndex& cell : cells) {
        bounds.top = std::min(bounds.top, cell.row());
        bounds.left = std::min(bounds.left, cell.column());
        bounds.bottom = std::max(bounds.bottom, cell.row());
        bounds.right = std::max(bounds.right, cell.column());
    }
    return bounds;
}

constexpr QLatin1String kNotPasted(": cannot be edited; nothing was pasted");

}  // namespace

TableSheet::TableSheet(GameTableModel& model, QWidget* parent)
    : QWidget(parent), model_(model), proxy_(new EntrySortFilter(this)) {
    proxy_->setSourceModel(&model_);

    filter_ = new QLineEdit(this);
    filter_->setPlaceholderText(QStringLiteral("Filter entries by label (Ctrl+F)"));
    filter_->setClearButtonEnabled(true);
    connect(filter_, &QLineEdit::textChanged, proxy_, &EntrySortFilter::SetLabelFilter);

    // Kept under its own type for the connects below: view_ is a plain QTableView pointer, which
    // has no fill, copy or paste signals.
    auto* view = new SheetView(this);
    view_ = view;
    view_->setModel(proxy_);
    view_->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's current column; column -1 puts the rows back
    // in the model's order until a header is clicked.
    view_->sortByColumn(-1, Qt::AscendingOrder);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The labels and values are short: the widths are measured once a file's rows are in.
    view_->resizeColumnsToContents();
    connect(&model_, &QAbstractItemModel::modelReset, view_, &QTableView::resizeColumnsToContents);
    connect(view, &SheetView::FillRequested, this, &TableSheet::FillSelection);
    connect(view, &SheetView::CopyRequested, this, &TableSheet::CopySelection);
    connect(view, &SheetView::PasteRequested, this,
            [this] { Paste(QGuiApplication::clipboard()->text()); });
    connect(view_->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &TableSheet::OpenRow);
    connect(view_, &QWidget::customContextMenuRequested, this, &TableSheet::ShowContextMenu);

    message_ = new QLabel(this);
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(&model_, &GameTableModel::EditRefused, this,
            [this](const QModelIndex&, const QString& problem) { ShowProblem(problem); });
    // A change to the cells clears an older problem. Fill, paste and take show Apply's answer
    // after it returns, so a clearing during Apply does not wipe that answer.
    connect(&model_, &QAbstractItemModel::dataChanged, message_, &QLabel::clear);

    // Limited to this widget and its children, because several sheets can live in one window and a
    // window-wide Ctrl+F in each would be ambiguous.
    auto* find =
        new QShortcut(QKeySequence::Find, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        filter_->setFocus(Qt::ShortcutFocusReason);
        // Selects the old filter so that typing replaces it.
        filter_->selectAll();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(filter_);
    layout->addWidget(view_, 1);
    layout->addWidget(message_);
}

QString TableSheet::Message() const {
    return message_->text();
}

void TableSheet::FillSelection(const QString& text) {
    const QModelIndexList cells = view_->selectionModel()->selectedIndexes();
    if (cells.isEmpty()) {
        return;
    }
    // The text is read once, for the first cell's column; the loop turns away a cell of another
    // column before the value is used for it.
    const int column = proxy_->mapToSource(cells.front()).column();
    const TypedValue typed = ReadTypedValue(model_.Table(), column, text);
    std::vector<CellEdit> edits;
    std::set<std::uint32_t> entries;
    for (const QModelIndex& cell : cells) {
        const QModelIndex source = proxy_->mapToSource(cell);
        if (source.column() != column) {
            ShowProblem(QStringLiteral("Select cells of one column to give them one value"));
            return;
        }
        if (!model_.Typable(source)) {
            ShowProblem(model_.CellName(source.row(), column) +
                        QStringLiteral(": cannot be edited"));
            return;
        }
        // One value serves the whole selection, so a bad one is refused at the first cell, once
        // that cell is known to be typable, and the message names it.
        if (!typed.value) {
            ShowProblem(model_.CellName(source.row(), column) + QStringLiteral(": ") +
                        typed.problem);
            return;
        }
        edits.push_back({model_.EntryAt(source.row()), column, *typed.value});
        entries.insert(model_.EntryAt(source.row()));
    }
    const QString name = QStringLiteral("%1: %2 of %3 entries")
                             .arg(model_.Table().Title(), model_.Table().Fields()[column].name)
                             .arg(entries.size());
    // An empty answer is shown too: it blanks the message line.
    ShowProblem(model_.Apply(edits, name));
}

// Copies the whole bounding rectangle, unselected cells included: selecting (0,0) and (1,1) copies
// four cells. Tabs and line ends alone carry the layout, so leaving cells out would shift the
// others.
void TableSheet::CopySelection() const {
    const QModelIndexList cells = view_->selectionModel()->selectedIndexes();
    if (cells.isEmpty()) {
        return;
    }
    const Rectangle bounds = Bounds(cells);
    QStringList lines;
    for (int row = bounds.top; row <= bounds.bottom; ++row) {
        QStringList values;
        for (int column = bounds.left; column <= bounds.right; ++column) {
            values.append(proxy_->index(row, column).data().toString());
        }
        lines.append(values.join(u'\t'));
    }
    // ReadPastedBlock drops one final LF, so this line end adds no row when the text is pasted
    // back.
    QGuiApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
}

void TableSheet::Paste(const QString& text) {
    const QModelIndexList cells = view_->selectionModel()->selectedIndexes();
    if (cells.isEmpty() || text.isEmpty()) {
        return;
    }
    const PastedBlock block = ReadPastedBlock(text);
    if (!block.refusal.isEmpty()) {
        ShowProblem(block.refusal + QStringLiteral("; nothing was pasted"));
        return;
    }
    const QList<QStringList>& rows = block.rows;
    // The top-left corner alone is used: the block's own size decides how far the paste reaches,
    // even beyond the selection.
    const Rectangle bounds = Bounds(cells);
    std::vector<CellEdit> edits;
    std::set<std::uint32_t> entries;
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString value = rows[r][c].trimmed();
            if (value.isEmpty()) {
                continue;  // an empty cell, as an export writes an absent field, changes nothing
            }
            // Looked up after the empty check, so blank cells past the table's edge are let
            // through and only a value there refuses the paste. The rows are those shown, so the
            // block steps over filtered-out entries.
            const QModelIndex cell = proxy_->index(bounds.top + r, bounds.left + c);
            if (!cell.isValid()) {
                ShowProblem(
                    QStringLiteral("The pasted block reaches past the table's last row "
                                   "or column: nothing was pasted"));
                return;
            }
            const QModelIndex source = proxy_->mapToSource(cell);
            const QString where = model_.CellName(source.row(), source.column());
            // A field the entry lacks now may come with the layout the other values select: it
            // is checked once they are all read.
            if (!model_.Typable(source) && model_.WorkingValue(source.row(), source.column())) {
                ShowProblem(where + kNotPasted);
                return;
            }
            const TypedValue pasted = ReadPastedValue(model_.Table(), source.column(), value);
            if (!pasted.value) {
                ShowProblem(where + QStringLiteral(": ") + pasted.problem +
                            QStringLiteral("; nothing was pasted"));
                return;
            }
            // Holds the entry rather than the shown row, so rows that move in the grid when values
            // change cannot redirect an edit.
            edits.push_back({model_.EntryAt(source.row()), source.column(), *pasted.value});
            // A set, since a row's cells share one entry: a full block of two rows and three
            // columns makes six edits but counts two entries.
            entries.insert(model_.EntryAt(source.row()));
        }
    }
    // A block of blanks alone makes no step and leaves the message as it was.
    if (edits.empty()) {
        return;
    }
    const QString name =
        QStringLiteral("%1: paste into %2 entries").arg(model_.Table().Title()).arg(entries.size());
    ShowProblem(model_.Apply(edits, name, kNotPasted));
}

void TableSheet::TakeFromCompared(Scope scope) {
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (selected.isEmpty() || !model_.Comparing()) {
        return;
    }
    std::set<std::pair<int, int>> cells;  // source rows and columns, in the table's order
    for (const QModelIndex& cell : selected) {
        const QModelIndex source = proxy_->mapToSource(cell);
        if (scope == Scope::kValues) {
            cells.emplace(source.row(), source.column());
            continue;
        }
        // Widens a selected cell to its whole row. Several selected cells of one row add the same
        // pairs again, which the set drops.
        for (int column = 0; column < model_.columnCount(); ++column) {
            cells.emplace(source.row(), column);
        }
    }
    std::vector<CellEdit> edits;
    std::set<std::uint32_t> entries;
    std::pair<int, int> first;  // the first cell that takes a value, for a step of one
    for (const auto& [row, column] : cells) {
        const std::optional<std::uint32_t> theirs = model_.ComparedValue(row, column);
        // Skips a field the compared file lacks and one that is already equal. A field missing
        // from the working entry counts as different, so its value is taken: theirs 3D makes an
        // edit over 12 or over nothing, and none over 3D.
        if (theirs && theirs != model_.WorkingValue(row, column)) {
            if (edits.empty()) {
                first = {row, column};
            }
            edits.push_back({model_.EntryAt(row), column, *theirs});
            entries.insert(model_.EntryAt(row));
        }
    }
    const QString& from = model_.ComparedName();
    if (edits.empty()) {
        ShowProblem(QStringLiteral("The selection already holds the values of ") + from);
        return;
    }
    // Safe to read here because the return above leaves at least one edit, and the first edit set
    // it.
    const auto [row, column] = first;
    const QString& title = model_.Table().Title();
    QString name;
    if (scope == Scope::kValues) {
        name = edits.size() == 1
                   ? QStringLiteral("%1 from %2").arg(model_.CellName(row, column), from)
                   : QStringLiteral("%1: %2 values from %3").arg(title).arg(edits.size()).arg(from);
    } else {
        // Counts entries, not edits: one entry with five differing fields is still named as a
        // single entry, through the row of its first edit.
        name =
            entries.size() == 1
                ? QStringLiteral("%1 from %2").arg(model_.StepName(row), from)
                : QStringLiteral("%1: %2 entries from %3").arg(title).arg(entries.size()).arg(from);
    }
    ShowProblem(model_.Apply(edits, name));
}

// Opening uses the row under the pointer, while the two apply actions work on the selection. A
// scroll area gives this position in viewport coordinates, so indexAt takes it as it is and the
// menu is placed through the viewport.
void TableSheet::ShowContextMenu(const QPoint& at) {
    const QModelIndex cell = view_->indexAt(at);
    if (!cell.isValid()) {
        return;
    }
    QMenu menu(this);
    connect(menu.addAction(QStringLiteral("Open in Editor")), &QAction::triggered, this,
            [this, row = cell.row()] { OpenRow(row); });
    if (model_.Comparing()) {
        menu.addSeparator();
        const QString& from = model_.ComparedName();
        connect(menu.addAction(QStringLiteral("Apply Values From %1").arg(from)),
                &QAction::triggered, this, [this] { TakeFromCompared(Scope::kValues); });
        connect(menu.addAction(QStringLiteral("Apply Entries From %1").arg(from)),
                &QAction::triggered, this, [this] { TakeFromCompared(Scope::kEntries); });
    }
    // Blocks until the menu closes, so the menu can live on the stack.
    menu.exec(view_->viewport()->mapToGlobal(at));
}

void TableSheet::ShowProblem(const QString& problem) {
    message_->setText(problem);
    // The tip is placed at the current cell and needs a visible view; the label is set either way,
    // so Message() has the text even on a hidden sheet.
    if (!problem.isEmpty() && view_->isVisible()) {
        const QRect cell = view_->visualRect(view_->currentIndex());
        QToolTip::showText(view_->viewport()->mapToGlobal(cell.bottomLeft()), problem, view_);
    }
}

void TableSheet::OpenRow(int proxyRow) {
    // Column 0 stands for the row, as mapping needs a cell. A row outside the proxy gives an
    // invalid index, and then nothing is emitted.
    const QModelIndex source = proxy_->mapToSource(proxy_->index(proxyRow, 0));
    if (source.isValid()) {
        emit OpenEntry(model_.Table().Key(), model_.EntryAt(source.row()));
    }
}
