#include "app/toolkit/StaticText.h"

#include <QPainter>

StaticText::StaticText(const QString& text, bool noPrefix, QWidget* parent)
    : QWidget(parent), text_(text), noPrefix_(noPrefix) {}

void StaticText::SetText(const QString& text) {
    text_ = text;
    update();
}

void StaticText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
    if (!noPrefix_) {
        flags |= Qt::TextShowMnemonic;
    }
    painter.drawText(rect(), flags, text_);
}
