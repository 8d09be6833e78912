#include "toolkit/EditControl.h"

EditControl::EditControl(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &EditControl::Changed);
}

void EditControl::SetText(const QString& text) {
    if (text == this->text()) {
        // QLineEdit stays silent for an equal text; the handlers still expect to run.
        emit Changed();
        return;
    }
    setText(text);
}
