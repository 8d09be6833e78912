/*
 * Turns key presses into spreadsheet actions: the view handles the keys that reach it, the
 * delegate filters those of an open editor, and copy, paste and fill leave as signals, with no
 * cell written here.
 */
#include "tables/SheetView.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace

SheetView::SheetView(QWidget* parent) : QTableView(parent) {
    // A view does not take ownership of its delegate, so the parent given here is what deletes it.
    auto* delegate = new SheetDelegate(this);
    setItemDelegate(delegate);
    connect(delegate, &SheetDelegate::FillRequested, this, &SheetView::FillRequested);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
}

void SheetView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        emit CopyRequested();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        emit PasteRequested();
        return;
    }
    if (IsEnter(*event)) {
        if (state() != EditingState && currentIndex().isValid()) {
            edit(currentIndex());
        }
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        return;
    }
    QTableView::keyPressEvent(event);
}

bool SheetDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* editor = qobject_cast<QLineEdit*>(object);
        if (editor && IsEnter(*key) && key->modifiers().testFlag(Qt::ControlModifier)) {
            // The text is read before the editor closes. Closing without commitData leaves the
            // model unwritten, so the typed value reaches it through the fill alone.
            const QString text = editor->text();
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            emit FillRequested(text);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
