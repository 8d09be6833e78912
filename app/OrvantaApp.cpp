#include "app/OrvantaApp.h"

#include "VersionInfo.h"
#include "app/OrvantaDlg.h"

#include <QApplication>

#include <memory>

void SetStartupAttributes() {
    // The menu bar stays in the window. Without this, Qt asks the desktop session's bus at start
    // whether a global menu bar is offered, which costs start-up time on every desktop.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
}

COrvantaApp::COrvantaApp() {
    QCoreApplication::setApplicationName(QStringLiteral(ORVANTA_PRODUCT_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVANTA_VERSION));
}

bool COrvantaApp::InitInstance() {
    // Where the settings (the recent files) are kept.
    QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    // Lets the desktop match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ORVANTA_APP_ID));

    auto mainWindow = std::make_unique<COrvantaDlg>(std::move(romToOpen_));
    mainWindow->DoModal();
    return false;
}
