// Preloaded into the real program by the command-line tests (LD_PRELOAD): once the main window is
// up, prints the text of its log pane to standard output and closes the window as a user would.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

void ReportLogAndClose() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* log = window->isVisible() ? window->findChild<QPlainTextEdit*>() : nullptr;
        if (log) {
            std::fputs(log->toPlainText().toUtf8().constData(), stdout);
            std::fflush(stdout);
            window->close();
            return;
        }
    }
    QTimer::singleShot(10, ReportLogAndClose);
}

void StartProbe() {
    QTimer::singleShot(0, ReportLogAndClose);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartProbe)
