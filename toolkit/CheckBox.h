#pragma once

#include <QCheckBox>

// An automatic two-state check box. SetCheck() raises no click; a click by the user raises
// QAbstractButton::clicked, which is the only notification handlers listen to.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    void SetCheck(bool checked) { setChecked(checked); }
    [[nodiscard]] bool IsChecked() const { return checkState() == Qt::Checked; }
    void Enable(bool enabled) { setEnabled(enabled); }
};
