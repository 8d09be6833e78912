#include "toolkit/DropList.h"

DropList::DropList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setInsertPolicy(QComboBox::InsertAtBottom);
}

void DropList::AddString(const QString& text) {
    const int selected = currentIndex();
    addItem(text);
    // QComboBox selects the first item added to an empty list; a drop-down list does not.
    setCurrentIndex(selected);
}
