#include "tests/app/LogProbe.h"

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

}  // namespace

QObject* LogProbe::create(const QString& /*name*/, const QString& /*spec*/) {
    QTimer::singleShot(0, ReportLogAndClose);
    return new QObject;
}
