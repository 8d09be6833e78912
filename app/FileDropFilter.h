#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;

// Makes the widgets it watches take drops of exactly one local file, and only those: the path
// goes to `onFile`. Two files, other URLs and text are refused. The drop is taken as a copy, so
// that a file manager never deletes the file it dragged.
class FileDropFilter : public QObject {
    Q_OBJECT
public:
    FileDropFilter(std::function<void(const QString&)> onFile, QObject* parent);

    // Watches `widget`, which then accepts the drags this filter takes.
    void Watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> onFile_;
};
