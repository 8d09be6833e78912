#pragma once

#include <QPlainTextEdit>

// The main window's multi-line log: the user may click and type in it, and lines are inserted
// where its insertion point stands. It keeps the newest kMaxLines lines, dropping the oldest
// first, and leaves the undo and redo keys to the window's menu.
class LogPane : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 5000;

    explicit LogPane(QWidget* parent = nullptr);

    // Removes any selection without moving the insertion point.
    void ClearSelectionKeepCaret();
    void ScrollCaretIntoView() { ensureCursorVisible(); }
    // Replaces the (empty) selection by `text`, leaving the insertion point after it. The
    // insertion is not offered for undo.
    void ReplaceSelectionWithoutUndo(const QString& text);
    [[nodiscard]] QString Text() const { return toPlainText(); }

protected:
    // Undo and redo keys belong to the window's history, not to the pane's typing.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
