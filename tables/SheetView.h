#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

// A table view with a spreadsheet's keys. Enter starts editing as F2 does, and neither Enter nor
// Escape leaves the view for the window around it, whose dialog keys they would press.
class SheetView : public QTableView {
    Q_OBJECT
public:
    explicit SheetView(QWidget* parent = nullptr);

signals:
    // Ctrl+Enter in a cell's editor: its text is to go into every selected cell.
    void FillRequested(const QString& text);
    void CopyRequested();
    void PasteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The cell editor of a sheet: Ctrl+Enter hands its text to the view instead of saving one cell.
class SheetDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

signals:
    void FillRequested(const QString& text);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};
