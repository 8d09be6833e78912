/*
 * Draws the box by hand in a fixed order: frame, then title background, then title text. The style
 * supplies the title's place, and the frame is derived from it.
 */
#include "app/toolkit/GroupBox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

GroupBox::GroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRect GroupBox::TitleRect() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
}

QRect GroupBox::FrameRect() const {
    // drawRect with a thin pen reaches one pixel past the given size: for a box 100 wide, width 99
    // draws its sides at x 0 and 99.
    QRect frame = rect().adjusted(0, 0, -1, -1);
    frame.setTop(TitleRect().bottom() + 1);
    return frame;
}

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(FrameRect());
    const QRect titleRect = TitleRect();
    painter.fillRect(titleRect, palette().brush(QPalette::Window));
    style()->drawItemText(&painter, titleRect,
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}
