#pragma once

#include <QWidget>

class QLabel;

// A left-aligned static text: tabs are expanded, long lines wrap at word boundaries, and an
// ampersand marks a mnemonic unless the text is shown without prefix processing. A scrolling
// static shows a vertical scroll bar when its text is taller than the control and scrolls with
// the mouse wheel. A static paints its own background and never takes the keyboard focus.
class StaticText : public QWidget {
    Q_OBJECT
public:
    struct Style {
        bool noPrefix = false;
        bool scrolling = false;
    };

    StaticText(const QString& text, Style style, QWidget* parent = nullptr);

    void SetText(const QString& text);
    [[nodiscard]] QString Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Style style_;
    QLabel* scrollingLabel_ = nullptr;
};
