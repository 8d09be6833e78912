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

bool COrvantaApp::InitInstance() {
    QApplication::setApplicationName(QStringLiteral(ORVANTA_PRODUCT_NAME));
    QApplication::setApplicationVersion(QStringLiteral(ORVANTA_VERSION));
    // Settings are named but never read or written.
    QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));

    auto mainWindow = std::make_unique<COrvantaDlg>();
    mainWindow->DoModal();
    return false;
}
