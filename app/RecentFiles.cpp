/*
 * Keeps the list under one settings key and reads it afresh for each call, so the object holds no
 * copy.
 */
#include "app/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kKey = QStringLiteral("RecentFiles");

}  // namespace

QStringList RecentFiles::Paths() const {
    return QSettings().value(kKey).toStringList();
}

void RecentFiles::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = Paths();
    // Removing before prepending keeps a path from appearing twice: adding C to A, B, C gives C,
    // A, B.
    paths.removeAll(absolute);
    paths.prepend(absolute);
    Store(paths.mid(0, kMaxFiles));
}

QStringList RecentFiles::RemoveMissing() {
    QStringList kept;
    QStringList missing;
    for (const QString& path : Paths()) {
        (QFileInfo::exists(path) ? kept : missing).push_back(path);
    }
    if (!missing.isEmpty()) {
        Store(kept);
    }
    return missing;
}

void RecentFiles::Store(const QStringList& paths) {
    QSettings settings;
    settings.setValue(kKey, paths);
    // Writes the list out now instead of at some later moment.
    settings.sync();
}
