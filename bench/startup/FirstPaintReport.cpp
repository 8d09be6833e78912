#include "bench/startup/FirstPaintReport.h"

#include "bench/startup/MonotonicClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <unistd.h>
#include <cstdio>

// The report is the monotonic clock's nanoseconds and the peak resident memory in kB. The process
// ends at once, so that the parent's accounting of the finished process (its CPU time) covers the
// start-up and nothing after it. The peak is the program's own (VmHWM): the rusage peak of a
// started process also counts its parent's memory before the exec.
namespace {

long long PeakKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
    }
    return 0;
}

class FirstPaintReporter : public QObject {
public:
    explicit FirstPaintReporter(int fd) : fd_(fd) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!reported_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            reported_ = true;
            // Queued: it runs once this paint pass, the controls' and the flush to the window
            // system, is over.
            QMetaObject::invokeMethod(this, &FirstPaintReporter::ReportAndExit,
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    void ReportAndExit() const {
        char line[64];
        const int length = std::snprintf(line, sizeof line, "%lld %lld\n", MonotonicNanoseconds(),
                                         PeakKilobytes());
        const bool written = write(fd_, line, static_cast<size_t>(length)) == length;
        _exit(written ? 0 : 1);
    }

    int fd_;
    bool reported_ = false;
};

}  // namespace

QObject* FirstPaintReportPlugin::create(const QString&, const QString&) {
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("FIRST_PAINT_REPORT_FD", &ok);
    if (!ok) {
        return nullptr;
    }
    auto* reporter = new FirstPaintReporter(fd);
    QCoreApplication::instance()->installEventFilter(reporter);
    return reporter;
}
