#include "toolkit/TreeList.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

#include <algorithm>

TreeList::TreeList(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    // The one column spans the view, so a click anywhere in a row's width selects that row, and
    // grows past it to the longest label (FitColumnToLabels), scrolled sideways.
    header()->setSectionResizeMode(QHeaderView::Stretch);
    header()->setMinimumSectionSize(0);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TreeList::OnSelectionChanged);
}

void TreeList::FitColumnToLabels() {
    // Shaping a label is the costly part of a list's layout: each label is measured once per font
    // for the whole run, however often a list shows it again.
    static QHash<QString, QHash<QString, int>> widthsByFont;
    QHash<QString, int>& widths = widthsByFont[font().key()];
    const QFontMetrics metrics(font());
    int longest = 0;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const QString label = topLevelItem(row)->text(0);
        auto found = widths.constFind(label);
        if (found == widths.constEnd()) {
            found = widths.insert(label, metrics.horizontalAdvance(label));
        }
        longest = std::max(longest, *found);
    }
    // The view draws a label between two margins of the focus frame's width and one pixel.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    header()->setMinimumSectionSize(longest + 2 * margin);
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
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    // Space and Ctrl+Space select the item Qt made current, which depends on how the focus came
    // (by Tab: the first; by a click: none). With nothing selected they select nothing.
    if (selected_ == nullptr && event->key() == Qt::Key_Space &&
        (plain || modifiers == Qt::ControlModifier)) {
        event->accept();
        return;
    }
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
