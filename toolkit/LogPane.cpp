/*
 * Bounds a scrolling log and keeps inserted text and history keys away from the editor's own undo.
 * The block limit makes the document drop its oldest lines as new ones arrive. History keys are
 * turned away both as a shortcut offer and as a key press, so both overrides rely on
 * IsHistoryKey().
 */
#include "toolkit/LogPane.h"

#include <QKeyEvent>
#include <QKeySequence>

LogPane::LogPane(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(false);
    // One block more than the lines: the text ends with a line break, after which an empty
    // block stands.
    setMaximumBlockCount(kMaxLines + 1);
}

void LogPane::ClearSelectionKeepCaret() {
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
}

void LogPane::ReplaceSelectionWithoutUndo(const QString& text) {
    QTextDocument* document = this->document();
    const bool undo = document->isUndoRedoEnabled();
    // Disabling undo also empties the document's undo stack, so earlier typing cannot be undone
    // either.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
    document->setUndoRedoEnabled(undo);
}

namespace {

bool IsHistoryKey(const QKeyEvent* key) {
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
           key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

}  // namespace

bool LogPane::event(QEvent* event) {
    // Accepting this event would claim the key for the editor; ignoring it lets the window's menu
    // shortcut fire.
    if (event->type() == QEvent::ShortcutOverride && IsHistoryKey(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return false;
    }
    return QPlainTextEdit::event(event);
}

void LogPane::keyPressEvent(QKeyEvent* event) {
    if (IsHistoryKey(event)) {
        // Reached when no shortcut took the key; ignoring it passes the press on to the parent.
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
