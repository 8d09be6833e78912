#include "bench/FirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <set>

namespace {

// Notes the first paint event of a top-level window that was not shown before.
class FirstPaintFilter : public QObject {
public:
    FirstPaintFilter() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                shown_.insert(window);
            }
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            painted_ = painted_ || (widget->isWindow() && !shown_.contains(widget));
        }
        return false;
    }

    [[nodiscard]] bool Painted() const { return painted_; }

private:
    std::set<QWidget*> shown_;
    bool painted_ = false;
};

}  // namespace

bool ShowAndAwaitFirstPaint(const std::function<void()>& show) {
    FirstPaintFilter filter;
    qApp->installEventFilter(&filter);
    // Waits in the event loop as the program does, rather than spinning, so that the window
    // system's own process gets the processor meanwhile.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(5000);
    show();
    while (!filter.Painted() && deadline.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    qApp->removeEventFilter(&filter);
    return filter.Painted();
}
