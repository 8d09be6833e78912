#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

// Makes the cell current, then edits it with F2, types `text` over its value and presses Enter,
// as a user edits a cell.
inline void TypeIntoCell(QTableView* view, int row, int column, const QString& text) {
    const QModelIndex cell = view->model()->index(row, column);
    ASSERT_TRUE(cell.isValid()) << "no cell " << row << ", " << column;
    view->setCurrentIndex(cell);
    QTest::keyClick(view, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
    ASSERT_NE(editor, nullptr) << "no editor opened";
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the view saves a cell once its editor has the key
}
