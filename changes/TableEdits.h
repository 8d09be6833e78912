#pragma once

#include "changes/EntryChanges.h"
#include "changes/GameTable.h"
#include "changes/ProblemList.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

// Edits read from JSON or CSV files of the shape `export` writes, whole or partial, checked
// strictly against an image before anything is written.

struct EntryEdits {
    const GameTable* table = nullptr;
    TableEntry entry;
    FieldValues values;               // the given values; none for fields not given
    std::vector<EditOrigin> origins;  // where each given value was read
};

class EditSet {
public:
    explicit EditSet(const RomImage& image) : image_(image) {}

    // Reads one file's edits; a later file's value for a field replaces an earlier one's. The
    // format is JSON for a ".json" name or a text starting with "{", CSV otherwise.
    void Read(const QString& file, const QByteArray& text);

    // The problems found so far, plus every given field that has no place in its entry once the
    // edits are written (a monster field absent in the record's layout), and every change that
    // another entry sharing its bytes changes differently: the first kMaxListedProblems by place
    // listed, the rest counted.
    [[nodiscard]] ProblemList Report() const;
    // The listed problems of Report().
    [[nodiscard]] std::vector<EditProblem> Problems() const { return Report().Listed(); }

    // Writes every changed value into `image`, as the editors' Save functions write typed values.
    void Apply(RomImage& image) const;

    [[nodiscard]] const std::vector<EntryEdits>& Entries() const { return entries_; }

private:
    friend class EditFileReader;

    [[nodiscard]] std::vector<EntryValues> Given() const;
    // The entry of `table` labelled `label` in the image the edits are checked against.
    [[nodiscard]] std::optional<TableEntry> FindEntry(const GameTable& table, const QString& label);

    const RomImage& image_;
    QStringList files_;
    std::map<const GameTable*, QHash<QString, TableEntry>> labels_;
    std::vector<EntryEdits> entries_;
    QHash<QString, std::size_t> entryIndex_;  // by table key, newline and label
    ProblemList problems_{kMaxListedProblems};
};
