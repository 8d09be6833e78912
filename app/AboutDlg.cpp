/*
 * Builds the About box from its dialog template, with an optional parent window.
 */
#include "app/AboutDlg.h"

namespace {
constexpr int kAboutTemplate = 100;
}

CAboutDlg::CAboutDlg(QWidget* parentWindow) : Dialog(kAboutTemplate, parentWindow) {}
