#pragma once

#include <QLineEdit>

// A single-line edit. Changed() follows every change of the text, typed or set by the program,
// before the setting call returns; SetText() raises it also when the text stays the same.
class EditControl : public QLineEdit {
    Q_OBJECT
public:
    explicit EditControl(QWidget* parent = nullptr);

    void SetText(const QString& text);
    [[nodiscard]] QString Text() const { return text(); }
    void Enable(bool enabled) { setEnabled(enabled); }

signals:
    void Changed();
};
