#pragma once

#include <QTreeWidget>

#include <cstdint>

using TreeItem = QTreeWidgetItem;

// A tree view used as a flat list: root items only, each with a label and a 32-bit value that
// is handed back unchanged. Every change of the selection, by mouse, keyboard or program, is
// reported at once by SelectionChanged with the item left (or none) and the item chosen.
class TreeList : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeList(QWidget* parent = nullptr);

    TreeItem* InsertItem(const QString& label, std::uint32_t value);
    // Lets the column grow to the longest label, with a horizontal scroll bar where it is wider
    // than the view; it still spans the view when every label is shorter.
    void FitColumnToLabels();
    [[nodiscard]] static std::uint32_t ItemValue(const TreeItem* item);
    [[nodiscard]] TreeItem* SelectedItem() const { return selected_; }
    [[nodiscard]] TreeItem* NextSibling(TreeItem* item) const;
    [[nodiscard]] TreeItem* PrevSibling(TreeItem* item) const;
    void SelectItem(TreeItem* item);

signals:
    void SelectionChanged(TreeItem* left, TreeItem* chosen);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void OnSelectionChanged();

    TreeItem* selected_ = nullptr;
};
