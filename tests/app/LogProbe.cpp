#include "tests/app/LogProbe.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

void ReportLogAndClose() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* log = window->isVisible() ? window->findChild<QPlainTextEdit*>() : nullptr;
        if (log) {
#ifdef _WIN32
            _setmode(_fileno(stdout), _O_BINARY);  // lines end in LF, as the log pane's do
#endif
            std::fputs(log->toPlainText().toUtf8().constData(), stdout);
            std::fflush(stdout);
            window->close();
            return;
        }
    }
    QTimer::singleShot(10, ReportLogAndClose);
}

}  // namespace

QObject* LogProbe::create(const QString& /*name*/, const QString& /*parameters*/) {
    // Loaded before the main window reads its settings: they go to the test's own folder, on
    // every platform (on Windows they would go to the registry, shared by every run).
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       qEnvironmentVariable("ORVANTA_PROBE_SETTINGS"));
    QTimer::singleShot(0, ReportLogAndClose);
    // Qt deletes the plugin's object with the application. Kept here as well, so that a program
    // that exits early, on a bad argument, leaves it reachable rather than leaked.
    static QObject* probe = nullptr;
    probe = new QObject;
    return probe;
}
