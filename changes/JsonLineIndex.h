#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <vector>

// Where the members and elements of a well-formed JSON text start, by line: QJsonDocument keeps
// no positions, and a batch of edits should name the line of each bad value. Paths are member
// names and element numbers from the top, as in {"armor": [{"Defense": ...}]} -> armor, 0,
// Defense, each built from its parent's path.
class JsonLineIndex {
public:
    struct Duplicate {
        int line;
        QString name;
    };
    // A path, kept as a hash of its parts' UTF-8 bytes: no text is built per member.
    using Path = std::size_t;
    static constexpr Path kTop = 0;

    [[nodiscard]] static Path Member(Path object, QStringView name);
    [[nodiscard]] static Path Element(Path array, qsizetype index);

    // `json` should have parsed without error; any other text gives lines that mean little.
    explicit JsonLineIndex(const QByteArray& json);

    // The line of the member name or element start at `path`; 1 when the path is not there. Of a
    // name given twice, the last, as QJsonDocument keeps it.
    [[nodiscard]] int Line(Path path) const { return lines_.value(path).line; }
    // Member names repeated within one object, which QJsonDocument would silently merge.
    [[nodiscard]] const std::vector<Duplicate>& Duplicates() const { return duplicates_; }

private:
    struct Place {
        int line = 1;
        int object = 0;  // the object holding a member name; 0 for an element
    };
    QHash<Path, Place> lines_;
    std::vector<Duplicate> duplicates_;
};
