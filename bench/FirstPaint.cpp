#include "bench/FirstPaint.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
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
    show();
    const QDeadlineTimer deadline(5000);
    while (!filter.Painted() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
    }
    qApp->removeEventFilter(&filter);
    return filter.Painted();
}
