/*
 * Caches a game table's rows and serves them to views from that cache. Each Row holds an entry's
 * values from the working and opened images, and from the compared one while there is one. An edit
 * runs from setData through ReadTypedValue and Apply to the document, without touching the cache.
 * Refresh renews the cache when the document signals ImageChanged, or through FollowComparison on
 * ComparisonChanged, and views learn of new values from the signals sent then.
 */
#include "tables/GameTableModel.h"

#include "changes/TableText.h"
#include "document/RomDocument.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

namespace {

// The largest number of changed rows announced by a dataChanged signal apiece: with 8 changed rows
// Refresh sends 8 signals, with 9 it resets the model.
constexpr std::size_t kRowsAnnouncedOneByOne = 8;

}  // namespace

GameTableModel::GameTableModel(const GameTable& table, RomDocument& document, QObject* parent)
    : QAbstractTableModel(parent), table_(table), document_(document) {
    // Filled without model signals, as no view can be attached before the constructor has run.
    for (const TableEntry& entry : Entries()) {
        rows_.push_back(ReadRow(entry));
    }
    connect(&document_, &RomDocument::ImageChanged, this, &GameTableModel::Refresh);
    connect(&document_, &RomDocument::ComparisonChanged, this, &GameTableModel::FollowComparison);
}

int GameTableModel::rowCount(const QModelIndex& parent) const {
    // A table model is flat, so a valid parent, which is a cell, must report no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GameTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.Fields().size());
}

QVariant GameTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    const auto field = static_cast<std::size_t>(index.column());
    const std::optional<std::uint32_t>& value = row.working[field];
    // Comparing() must be tested first, because the compared values are an empty vector while
    // there is no other file. Comparing optionals makes a field that one image has and the other
    // lacks count as different.
    const bool differs = Comparing() && row.compared[field] != value;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return ValueText(value);
        case kValueRole:
            // An invalid QVariant marks an absent field; EntrySortFilter tests for it with
            // isValid() to put such cells last.
            return value ? QVariant(*value) : QVariant();
        case Qt::FontRole:
            // The comparison is with the image as opened, so setting a cell back to its old value
            // removes the bold.
            if (value != row.opened[field]) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::BackgroundRole:
            return differs ? QVariant(QGuiApplication::palette().brush(QPalette::ToolTipBase))
                           : QVariant();
        case Qt::ToolTipRole:
            if (differs) {
                const QString other = row.compared[field] ? ValueText(row.compared[field])
                                                          : QStringLiteral("no such field");
                return QStringLiteral("In %1: %2").arg(ComparedName(), other);
            }
            return {};
        default:
            return {};
    }
}

QVariant GameTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (orientation == Qt::Horizontal) {
        return section < columnCount() ? QVariant(table_.Fields()[section].name) : QVariant();
    }
    return section < rowCount() ? QVariant(rows_[section].entry.label) : QVariant();
}

Qt::ItemFlags GameTableModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (Typable(index)) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

// There is no bounds check here: the index must already be a valid cell of this model, which
// flags() and setData() establish with checkIndex first.
bool GameTableModel::Typable(const QModelIndex& index) const {
    return rows_[static_cast<std::size_t>(index.row())]
        .typable[static_cast<std::size_t>(index.column())];
}

bool GameTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return false;
    }
    const int row = index.row();
    const int column = index.column();
    // The flags keep a view from opening an editor on such a cell, but setData can also be called
    // directly, so the check is repeated.
    if (!Typable(index)) {
        emit EditRefused(index, CellName(row, column) + QStringLiteral(": cannot be edited"));
        return false;
    }
    const TypedValue typed = ReadTypedValue(table_, column, value.toString());
    if (!typed.value) {
        emit EditRefused(index, CellName(row, column) + QStringLiteral(": ") + typed.problem);
        return false;
    }
    // A value that parsed can still be refused here, when the record has no place for the field
    // once the value is written.
    const QString problem = Apply({{EntryAt(row), column, *typed.value}}, StepName(row));
    if (!problem.isEmpty()) {
        emit EditRefused(index, problem);
        return false;
    }
    // No dataChanged is emitted here; Refresh does that in response to the document's ImageChanged
    // signal.
    return true;
}

QString GameTableModel::Apply(const std::vector<CellEdit>& edits, const QString& name,
                              const QString& refusal) {
    // The whole batch is checked before Change is called, so a single refused edit means that
    // nothing is written and no step is made.
    if (const auto refused = FirstRefusedEdit(table_, document_.WorkingImage(), edits)) {
        return CellName(RowOf(refused->entry), refused->field) + refusal;
    }
    document_.Change(name, [&](RomImage& image) { WriteCellEdits(table_, image, edits); });
    return {};
}

bool GameTableModel::Comparing() const {
    return document_.Compared() != nullptr;
}

const QString& GameTableModel::ComparedName() const {
    return document_.ComparedName();
}

void GameTableModel::FollowComparison() {
    // Refresh compares cached rows, and these do not hold the compared file's name. A second file
    // with equal values would leave the rows unchanged yet need new tooltips, so both roles are
    // announced below for the whole table.
    Refresh();
    if (!rows_.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ToolTipRole});
    }
}

std::optional<std::uint32_t> GameTableModel::WorkingValue(int row, int column) const {
    return rows_[static_cast<std::size_t>(row)].working[static_cast<std::size_t>(column)];
}

std::optional<std::uint32_t> GameTableModel::ComparedValue(int row, int column) const {
    // Without another file the row's compared vector is empty, and indexing it would run past its
    // end.
    if (!Comparing()) {
        return std::nullopt;
    }
    return rows_[static_cast<std::size_t>(row)].compared[static_cast<std::size_t>(column)];
}

QString GameTableModel::StepName(int row) const {
    return EntryStepName(table_.Title(), LabelAt(row));
}

QString GameTableModel::CellName(int row, int column) const {
    return StepName(row) + QStringLiteral(", ") + table_.Fields()[column].name;
}

GameTableModel::Row GameTableModel::ReadRow(const TableEntry& entry) const {
    // The initialisers must follow the order of Row's members: entry, working, opened, compared,
    // typable.
    Row row{entry,
            table_.Read(document_.WorkingImage(), entry.value),
            table_.Read(document_.OpenedImage(), entry.value),
            Comparing() ? table_.Read(*document_.Compared(), entry.value) : FieldValues(),
            {}};
    row.typable.resize(table_.Fields().size());
    for (std::size_t field = 0; field < row.typable.size(); ++field) {
        // Worked out again from the working image on each read, since a change to a record can
        // change which fields it has.
        row.typable[field] =
            table_.Typable(document_.WorkingImage(), entry.value, static_cast<int>(field));
    }
    return row;
}

std::vector<TableEntry> GameTableModel::Entries() const {
    if (!document_.IsOpen()) {
        return {};
    }
    return table_.Entries(document_.WorkingImage());
}

void GameTableModel::Refresh() {
    const std::vector<TableEntry> entries = Entries();
    // dataChanged cannot announce a different number of rows, so going from no open file to a
    // filled table, for example, needs a reset.
    if (entries.size() != rows_.size()) {
        beginResetModel();
        rows_.clear();
        for (const TableEntry& entry : entries) {
            rows_.push_back(ReadRow(entry));
        }
        endResetModel();
        return;
    }
    // The new rows are built aside because the loop still needs the old ones to find what changed.
    std::vector<Row> rows;
    rows.reserve(entries.size());
    std::vector<int> changed;
    bool relabelled = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        rows.push_back(ReadRow(entries[i]));
        if (rows.back() != rows_[i]) {
            changed.push_back(static_cast<int>(i));
            // Labels are row headers, which dataChanged does not cover, so one changed label is
            // enough to choose the reset.
            relabelled = relabelled || rows.back().entry.label != rows_[i].entry.label;
        }
    }
    // An edit changes a row or two; another file, or a patch, can change them all: then one
    // reset costs the view less than a signal a row.
    if (changed.size() > kRowsAnnouncedOneByOne || relabelled) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    // The cache is replaced before the signals go out, because a view may call data() while it
    // handles them.
    rows_ = std::move(rows);
    for (const int r : changed) {
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    }
}

// Gives the first row with that item value, or 0 when there is none, so the edits passed to Apply
// must name entries of this model for its message to name the right cell.
int GameTableModel::RowOf(std::uint32_t entry) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].entry.value == entry) {
            return static_cast<int>(i);
        }
    }
    return 0;
}
