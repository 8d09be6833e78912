#pragma once

#include <QComboBox>

// A drop-down list the user picks from. Strings are appended in order, never sorted, and
// appending never selects anything; position -1 means no selection.
class DropList : public QComboBox {
    Q_OBJECT
public:
    explicit DropList(QWidget* parent = nullptr);

    void AddString(const QString& text);
    void SetCurSel(int position) { setCurrentIndex(position < count() ? position : -1); }
    [[nodiscard]] int GetCurSel() const { return currentIndex(); }
    void Enable(bool enabled) { setEnabled(enabled); }
};
