#include "app/OrvantaApp.h"

#include "VersionInfo.h"
#include "app/OrvantaDlg.h"

#include <QApplication>

#include <memory>

bool COrvantaApp::InitInstance() {
    QApplication::setApplicationName(QStringLiteral(ORVANTA_PRODUCT_NAME));
    QApplication::setApplicationVersion(QStringLiteral(ORVANTA_VERSION));
    // Settings are named but never read or written.
    QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));

    auto mainWindow = std::make_unique<COrvantaDlg>();
    mainWindow->DoModal();
    return false;
}
