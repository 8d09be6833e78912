#include "app/toolkit/TreeList.h"

#include <QHeaderView>
#include <QKeyEvent>

TreeList::TreeList(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    // The one column spans the view, so a click anywhere in a row's width selects that row.
    // Its width never depends on the labels, which are therefore never measured.
    header()->setSectionResizeMode(QHeaderView::Stretch);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TreeList::OnSelectionChanged);
}

TreeItem* TreeList::InsertItem(const QString& label, std::uint32_t value) {
    auto* item = new QTreeWidgetItem(this, QStringList(label));
    item->setData(0, Qt::UserRole, QVariant::fromValue<quint32>(value));
    return item;
}

std::uint32_t TreeList::ItemValue(const TreeItem* item) {
    return item->data(0, Qt::UserRole).value<quint32>();
}

TreeItem* TreeList::NextSibling(TreeItem* item) const {
    return topLevelItem(indexOfTopLevelItem(item) + 1);
}

TreeItem* TreeList::PrevSibling(TreeItem* item) const {
    const int index = indexOfTopLevelItem(item);
    return index > 0 ? topLevelItem(index - 1) : nullptr;
}

void TreeList::SelectItem(TreeItem* item) {
    setCurrentItem(item);
}

void TreeList::keyPressEvent(QKeyEvent* event) {
    // With nothing selected, Qt would move from the item it made current on focus without
    // selecting it; the first move selects the first entry instead (the last for End).
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (selected_ == nullptr && plain && topLevelItemCount() > 0) {
        switch (event->key()) {
            case Qt::Key_Down:
            case Qt::Key_Up:
            case Qt::Key_Home:
                SelectItem(topLevelItem(0));
                event->accept();
                return;
            case Qt::Key_End:
                SelectItem(topLevelItem(topLevelItemCount() - 1));
                event->accept();
                return;
            default:
                break;
        }
    }
    QTreeWidget::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags TreeList::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    // Once an item is selected the list keeps a selection: Ctrl+click does not clear it.
    const auto flags = QTreeWidget::selectionCommand(index, event);
    return flags.testFlag(QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate : flags;
}

void TreeList::OnSelectionChanged() {
    const QList<QTreeWidgetItem*> items = selectedItems();
    TreeItem* chosen = items.isEmpty() ? nullptr : items.first();
    if (chosen == selected_ || chosen == nullptr) {
        return;
    }
    TreeItem* left = selected_;
    selected_ = chosen;
    emit SelectionChanged(left, chosen);
}
