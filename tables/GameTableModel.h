#pragma once

#include "changes/GameTable.h"
#include "tables/CellEdits.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class RomDocument;

// One game table of the open document as a table model: a row per entry, labelled as the
// editor's list labels it, and a column per field, each value in hexadecimal as the editor shows
// it. An absent field is an empty cell that cannot be edited; with no file open there are no rows.
// A cell changed since the file was opened is bold; while the document compares another file, a
// cell that differs from it has a background and a tooltip naming the other value. Every change to
// the document's image, or to the file it compares, reaches the rows it changed.
class GameTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The value as a number for sorting; nothing for an absent field.
    static constexpr int kValueRole = Qt::UserRole;

    GameTableModel(const GameTable& table, RomDocument& document, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A value typed into a cell, saved as its editor would save it: one step of the history.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    [[nodiscard]] const GameTable& Table() const { return table_; }
    [[nodiscard]] std::uint32_t EntryAt(int row) const { return rows_[row].entry.value; }
    [[nodiscard]] const QString& LabelAt(int row) const { return rows_[row].entry.label; }
    [[nodiscard]] bool Typable(const QModelIndex& index) const;

    // Writes `edits` as one step named `name`, once every one has its place; otherwise nothing,
    // and the problem: the name of the first cell without a place, then `refusal`.
    [[nodiscard]] QString Apply(const std::vector<CellEdit>& edits, const QString& name,
                                const QString& refusal = QStringLiteral(
                                    ": the record has no such field once the other values are "
                                    "written"));

    // The document compares another file, named in the tooltips.
    [[nodiscard]] bool Comparing() const;
    [[nodiscard]] const QString& ComparedName() const;
    // A cell's value in the working image, and in the compared image while there is one; none
    // where the entry's record lacks the field.
    [[nodiscard]] std::optional<std::uint32_t> WorkingValue(int row, int column) const;
    [[nodiscard]] std::optional<std::uint32_t> ComparedValue(int row, int column) const;

    // "Monsters, (80) Blue Slime": the step name of an edit to one entry, as the editor names it.
    [[nodiscard]] QString StepName(int row) const;
    // "Monsters, (80) Blue Slime, HP": where a cell is, for messages.
    [[nodiscard]] QString CellName(int row, int column) const;

signals:
    // A typed value was not saved, and why.
    void EditRefused(const QModelIndex& index, const QString& problem);

private:
    struct Row {
        TableEntry entry;
        FieldValues working;
        FieldValues opened;
        FieldValues compared;
        std::vector<bool> typable;
        bool operator==(const Row&) const = default;
    };

    // The table's entries in the working image; none while no file is open, so that nothing is
    // shown or edited that no save could write.
    [[nodiscard]] std::vector<TableEntry> Entries() const;
    [[nodiscard]] Row ReadRow(const TableEntry& entry) const;
    // Re-reads every row; rows that changed are announced, the others are left alone.
    void Refresh();
    [[nodiscard]] int RowOf(std::uint32_t entry) const;
    // Reads the compared values again and marks the cells anew.
    void FollowComparison();

    const GameTable& table_;
    RomDocument& document_;
    std::vector<Row> rows_;
};
