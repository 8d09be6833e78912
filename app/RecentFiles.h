#pragma once

#include <QString>
#include <QStringList>

// The files opened or saved last, newest first, kept in the user's settings between runs.
class RecentFiles {
public:
    static constexpr int kMaxFiles = 8;

    [[nodiscard]] QStringList Paths() const;
    // Puts `path` first, once, and forgets the oldest beyond kMaxFiles.
    void Add(const QString& path);
    // Forgets every file that no longer exists; gives the paths forgotten.
    QStringList RemoveMissing();

private:
    void Store(const QStringList& paths);
};
