#pragma once

#include "toolkit/Dialog.h"

// The About box: the program's name, version and credits, closed by OK.
class CAboutDlg : public Dialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parentWindow = nullptr);
};
