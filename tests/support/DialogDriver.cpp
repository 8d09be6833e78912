/*
 * Sends Qt input events to real widgets, so that a dialog's handlers run as they would for a user.
 * A failed ASSERT leaves only the helper it is in, and the calling test goes on unless it checks
 * for fatal failures itself.
 */
#include "tests/support/DialogDriver.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace driver {

void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TypeKeys(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
            continue;
        }
        // Keys with no key code of their own arrive as text, a surrogate pair in one event.
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString keyText = text.mid(i, length);
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, keyText, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, keyText, Qt::NoModifier);
        // The loop's own increment covers one unit, so only a surrogate pair skips one more.
        i += length - 1;
    }
}

void Type(EditControl* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    // Typing no keys would leave the old text selected but still there.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        TypeKeys(edit, text);
    }
}

void Select(TreeList* list, int row) {
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* item = list->topLevelItem(row);
    ASSERT_NE(item, nullptr) << "no row " << row;
    // An item's rectangle is in viewport coordinates and may lie outside the visible area, so
    // scrolling comes first and the click goes to the viewport.
    list->scrollToItem(item);
    const QPoint point = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

void Pick(DropList* list, int position) {
    ASSERT_NE(list, nullptr);
    // The pick sends no mouse event that a disabled list would ignore, so the state is checked
    // here.
    ASSERT_TRUE(list->isEnabled());
    list->setCurrentIndex(position);
}

void ClickControl(const Dialog& dialog, int id) {
    Click(qobject_cast<QAbstractButton*>(dialog.ControlWidget(id)));
}

void PressKey(QWidget* widget, int key) {
    QTest::keyClick(widget, static_cast<Qt::Key>(key));
}

void OnNextModal(std::function<void(QWidget* modal)> action) {
    // The zero timer fires on the next turn of the event loop, which should be the modal window's
    // own. Call this before opening the window, since a blocking open would not return in time.
    QTimer::singleShot(0, [action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no modal window opened";
        action(modal);
    });
}

}  // namespace driver
