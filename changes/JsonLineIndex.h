#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// Where the members and elements of a well-formed JSON text start, by line: QJsonDocument keeps
// no positions, and a batch of edits should name the line of each bad value. Paths are member
// names and element numbers from the top, as in {"armor": [{"Defense": ...}]} -> armor, 0,
// Defense.
class JsonLineIndex {
public:
    struct Duplicate {
        int line;
        QString name;
    };

    // `json` must already have parsed without error.
    explicit JsonLineIndex(const QByteArray& json);

    // The line of the member name or element start at `path`; 1 when the path is not there.
    [[nodiscard]] int Line(const QStringList& path) const;
    // Member names repeated within one object, which QJsonDocument would silently merge.
    [[nodiscard]] const std::vector<Duplicate>& Duplicates() const { return duplicates_; }

private:
    // Paths are kept as hashes of their parts' UTF-8 bytes: no text is built per member.
    QHash<std::size_t, int> lines_;
    std::vector<Duplicate> duplicates_;
};
