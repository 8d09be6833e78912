/*
 * Filters the drag and drop events of watched widgets and hands the path of a dropped file to a
 * callback. The same test answers enter, move and drop, so the pointer shows beforehand whether a
 * drop would be taken.
 */
#include "app/FileDropFilter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <optional>

namespace {

// Gives the path if the data is exactly one local file, and nothing for null data, text, several
// URLs or a remote one.
std::optional<QString> SingleLocalFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) {
        return std::nullopt;
    }
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        return std::nullopt;
    }
    return urls.front().toLocalFile();
}

}  // namespace

FileDropFilter::FileDropFilter(std::function<void(const QString&)> onFile, QObject* parent)
    : QObject(parent), onFile_(std::move(onFile)) {}

void FileDropFilter::Watch(QWidget* widget) {
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        // Other events go on to the widget untouched.
        return QObject::eventFilter(watched, event);
    }
    // Enter and move events are drop events too, asking whether a drop would be taken.
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<QString> path = SingleLocalFile(drop->mimeData());
    if (!path || !(drop->possibleActions() & Qt::CopyAction)) {
        drop->ignore();
        // Returning true keeps the widget's own drop handling from seeing a refused drag.
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        onFile_(*path);
    }
    return true;
}
