#pragma once

#include <QPushButton>

// A push button of a template. A click by the user or by Enter on the default button raises
// QAbstractButton::clicked, which is the only notification handlers listen to.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};
