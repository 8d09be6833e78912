#include "app/toolkit/StaticText.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

StaticText::StaticText(const QString& text, Style style, QWidget* parent)
    : QWidget(parent), text_(text), style_(style) {
    // Like a Windows static, the control fills its rectangle with the window colour, so no
    // frame line behind it shows through the text.
    setAutoFillBackground(true);
    if (!style_.scrolling) {
        return;
    }
    scrollingLabel_ = new QLabel(text_);
    scrollingLabel_->setTextFormat(Qt::PlainText);
    scrollingLabel_->setWordWrap(true);
    scrollingLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setWidget(scrollingLabel_);
    // Scrolled by the mouse wheel; a static text never takes the keyboard focus.
    area->setFocusPolicy(Qt::NoFocus);
    area->viewport()->setAutoFillBackground(false);
    scrollingLabel_->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
}

void StaticText::SetText(const QString& text) {
    text_ = text;
    if (scrollingLabel_) {
        scrollingLabel_->setText(text_);
    }
    update();
}

void StaticText::paintEvent(QPaintEvent*) {
    if (scrollingLabel_) {
        return;
    }
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
    if (!style_.noPrefix) {
        flags |= Qt::TextShowMnemonic;
    }
    painter.drawText(rect(), flags, text_);
}
