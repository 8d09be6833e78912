#pragma once

#include <QWidget>

// A left-aligned static text: tabs are expanded, long lines wrap at word boundaries, and an
// ampersand marks a mnemonic unless the text is shown without prefix processing.
class StaticText : public QWidget {
    Q_OBJECT
public:
    explicit StaticText(const QString& text, bool noPrefix, QWidget* parent = nullptr);

    void SetText(const QString& text);
    [[nodiscard]] QString Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    bool noPrefix_;
};
