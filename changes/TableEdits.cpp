/*
 * Collects edits from JSON and CSV files in an EditSet, checks them against one image and writes
 * the accepted values. EditSet::Read picks the format and hands the text to an EditFileReader made
 * for that one file, which finds entries through Entry and stores values through Value. A bad
 * value or row is recorded and reading goes on, while a file whose outer structure is wrong is
 * given up. Entries are shared between files, so later files add to earlier ones. Report adds the
 * checks that need the edits together, and Apply does the writing.
 */
#include "changes/TableEdits.h"

#include "changes/CsvText.h"
#include "changes/JsonLineIndex.h"
#include "changes/QuotedValue.h"
#include "changes/TableText.h"
#include "changes/Utf8Mark.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

// Turns one file into entry edits of an EditSet, recording each problem with its line.
class EditFileReader {
public:
    EditFileReader(EditSet& set, QString file) : set_(set), file_(std::move(file)) {}

    void ReadJson(const QByteArray& text);
    void ReadCsv(const QByteArray& text);

private:
    // The file's position in the order of reading goes with the problem, so Read must have added
    // the file to files_ before a reader reports anything.
    void Problem(int line, const QString& message) {
        set_.problems_.Add(set_.files_.indexOf(file_), {{file_, line}, message});
    }
    // The edits of the entry labelled `label`, or null after reporting an unknown entry.
    EntryEdits* Entry(const GameTable& table, const QString& label, int line);
    void Value(EntryEdits& edits, int field, QStringView text, int line);

    // Outlives the reader, which exists only during one EditSet::Read and fills the set's private
    // members as its friend.
    EditSet& set_;
    QString file_;
    // Entries already named in this file, with their line, to refuse a second mention.
    QHash<QString, int> seen_;
};

// seen_ covers this file only, where a second mention is an error; entryIndex_ covers all files
// read, where a second mention continues the earlier edits. The pointer returned points into
// entries_, which a later call may reallocate, so callers finish with one entry before asking for
// the next.
EntryEdits* EditFileReader::Entry(const GameTable& table, const QString& label, int line) {
    const QString key = table.Key() + u'\n' + label;
    if (const auto first = seen_.constFind(key); first != seen_.cend()) {
        Problem(line, QStringLiteral("%1: entry %2 is given twice in this file (first on line %3)")
                          .arg(table.Key(), QuotedValue(label))
                          .arg(*first));
        return nullptr;
    }
    // Noted before the label is looked up, so an unknown label that comes again is reported as
    // given twice rather than as unknown once more.
    seen_.insert(key, line);
    if (const auto earlier = set_.entryIndex_.constFind(key); earlier != set_.entryIndex_.cend()) {
        return &set_.entries_[*earlier];
    }
    if (const auto entry = set_.FindEntry(table, label)) {
        const std::size_t count = table.Fields().size();
        // Taken before the push, the size is the index the new element will have. An index stays
        // right when the vector grows, where a stored pointer would not.
        set_.entryIndex_.insert(key, set_.entries_.size());
        set_.entries_.push_back(
            {&table, *entry, FieldValues(count), std::vector<EditOrigin>(count)});
        return &set_.entries_.back();
    }
    Problem(line, QStringLiteral("%1: unknown entry %2").arg(table.Key(), QuotedValue(label)));
    return nullptr;
}

// Stores one value, or reports it and leaves the field as it was, so a value from an earlier file
// survives a bad one in a later file. The field must be a valid index into the table's fields.
void EditFileReader::Value(EntryEdits& edits, int field, QStringView text, int line) {
    const TableField& named = edits.table->Fields()[field];
    const auto value = ParseValueText(text);
    const auto where = [&] {
        return QStringLiteral("%1, %2, %3")
            .arg(edits.table->Title(), edits.entry.label, named.name);
    };
    if (!value) {
        Problem(
            line,
            QStringLiteral("%1: %2 is not a hexadecimal number").arg(where(), QuotedValue(text)));
        return;
    }
    if (*value > named.max) {
        Problem(line, QStringLiteral("%1: %2 is out of range (0 to %3)")
                          .arg(where(), ValueText(value), ValueText(named.max)));
        return;
    }
    // Value and origin change together, so that Report names the file and line of the value that
    // counts, not of one it replaced.
    edits.values[field] = value;
    edits.origins[field] = {file_, line};
}

void EditFileReader::ReadJson(const QByteArray& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        // Counts the line breaks before the error: with two of them ahead of the offset, the line
        // is 3. The offset is capped at the text's size, as first() must not be asked for more
        // bytes than there are.
        const int line =
            1 + static_cast<int>(
                    text.first(std::min<qsizetype>(error.offset, text.size())).count('\n'));
        Problem(line, QStringLiteral("malformed JSON: %1").arg(error.errorString()));
        return;
    }
    if (!document.isObject()) {
        Problem(1, QStringLiteral("expected an object of tables, as export writes"));
        return;
    }
    const JsonLineIndex lines(text);
    // A QJsonObject holds one value per name, so a repeated name can no longer be seen in the
    // parsed document and has to be found in the text. Reading continues after the report, to find
    // the file's other problems too.
    for (const auto& duplicate : lines.Duplicates()) {
        Problem(duplicate.line,
                QStringLiteral("%1 is given twice").arg(QuotedValue(duplicate.name)));
    }
    const QJsonObject tables = document.object();
    for (auto t = tables.begin(); t != tables.end(); ++t) {
        // QJsonObject keeps no line numbers. The path built here, and extended below by element
        // and member, is what the index translates back to a line of the text.
        const JsonLineIndex::Path tablePath = JsonLineIndex::Member(JsonLineIndex::kTop, t.key());
        const int tableLine = lines.Line(tablePath);
        const GameTable* table = FindGameTable(t.key());
        if (!table) {
            Problem(tableLine, QStringLiteral("unknown table %1 (the tables are armor, weapons, "
                                              "golddrops, monsters and shops)")
                                   .arg(QuotedValue(t.key())));
            continue;
        }
        if (!t.value().isArray()) {
            Problem(tableLine, QStringLiteral("%1: expected a list of entries").arg(t.key()));
            continue;
        }
        const QJsonArray entries = t.value().toArray();
        for (qsizetype e = 0; e < entries.size(); ++e) {
            const JsonLineIndex::Path entryPath = JsonLineIndex::Element(tablePath, e);
            const int entryLine = lines.Line(entryPath);
            // toObject gives an empty object for another kind of value, so the check below can
            // look for the label before or after knowing the kind.
            const QJsonObject object = entries[e].toObject();
            if (!entries[e].isObject() || !object.value(u"entry").isString()) {
                Problem(entryLine, QStringLiteral("%1: expected an entry object with an \"entry\" "
                                                  "label")
                                       .arg(t.key()));
                continue;
            }
            EntryEdits* edits = Entry(*table, object.value(u"entry").toString(), entryLine);
            if (!edits) {
                continue;
            }
            for (auto f = object.begin(); f != object.end(); ++f) {
                const QString key = f.key();  // built anew by each call
                if (key == u"entry") {
                    continue;
                }
                const int line = lines.Line(JsonLineIndex::Member(entryPath, key));
                const int field = table->FieldIndex(key);
                const QJsonValue value = f.value();
                // Keys are checked one by one, so a wrong one costs only its own value. Numbers
                // are refused even when they look right: a JSON 10 would be read as decimal, while
                // the values here are hexadecimal.
                if (field < 0) {
                    Problem(line, QStringLiteral("%1, %2: unknown field %3")
                                      .arg(table->Title(), edits->entry.label, QuotedValue(key)));
                } else if (!value.isString()) {
                    Problem(line, QStringLiteral("%1, %2, %3: expected the value as a string of "
                                                 "hexadecimal digits")
                                      .arg(table->Title(), edits->entry.label, key));
                } else {
                    Value(*edits, field, value.toString(), line);
                }
            }
        }
    }
}

// The first record names the table in its first cell and a field in each further one; later
// records hold an entry's label and its values. Problems of the header end the reading, as no row
// could be understood without it, whereas a bad row is only skipped.
void EditFileReader::ReadCsv(const QByteArray& text) {
    const CsvParse csv = ParseCsv(text);
    if (csv.errorLine) {
        Problem(*csv.errorLine, QStringLiteral("malformed CSV: %1").arg(csv.error));
        return;
    }
    if (csv.records.empty()) {
        Problem(1, QStringLiteral("empty file: expected a header of a table name and field names"));
        return;
    }
    const CsvRecord& header = csv.records.front();
    // Spreadsheets set to a locale with a decimal comma save with semicolons.
    if (header.cells.size() == 1 && header.cells.front().contains(u';')) {
        Problem(header.line, QStringLiteral("the cells are separated by semicolons; the "
                                            "separator must be a comma"));
        return;
    }
    const GameTable* table = FindGameTable(header.cells.front());
    if (!table) {
        Problem(header.line, QStringLiteral("unknown table %1 in the first cell (the tables are "
                                            "armor, weapons, golddrops, monsters and shops)")
                                 .arg(QuotedValue(header.cells.front())));
        return;
    }
    // The table's field index for each header cell after the first: columns[0] belongs to cell 1,
    // which is why the rows below are read at c + 1.
    std::vector<int> columns;
    // Lets the loop report all wrong header cells in one go instead of stopping at the first.
    bool headerOk = true;
    for (qsizetype c = 1; c < header.cells.size(); ++c) {
        const int field = table->FieldIndex(header.cells[c]);
        if (field < 0) {
            Problem(header.line, QStringLiteral("%1: unknown field %2")
                                     .arg(table->Title(), QuotedValue(header.cells[c])));
            headerOk = false;
        } else if (std::find(columns.begin(), columns.end(), field) != columns.end()) {
            Problem(header.line, QStringLiteral("%1: field %2 is given twice")
                                     .arg(table->Title(), QuotedValue(header.cells[c])));
            headerOk = false;
        }
        // Unknown fields put -1 here as well. It never reaches Value, since headerOk is then false
        // and the method returns before the first row.
        columns.push_back(field);
    }
    if (!headerOk) {
        return;
    }
    for (std::size_t r = 1; r < csv.records.size(); ++r) {
        const CsvRecord& row = csv.records[r];
        // Also what makes the cell access below valid: with equal counts, each column has its cell
        // in the row.
        if (row.cells.size() != header.cells.size()) {
            Problem(row.line, QStringLiteral("expected %1 cells as in the header, found %2")
                                  .arg(header.cells.size())
                                  .arg(row.cells.size()));
            continue;
        }
        EntryEdits* edits = Entry(*table, row.cells.front(), row.line);
        if (!edits) {
            continue;
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const QString& cell = row.cells[static_cast<qsizetype>(c) + 1];
            // An empty cell means no edit, neither zero nor a wish to clear an earlier file's
            // value. ExportCsv leaves absent fields empty, so its output can be read back without
            // complaints about them.
            if (!cell.isEmpty()) {
                Value(*edits, columns[c], CellValue(cell), row.line);
            }
        }
    }
}

// Builds a table's label lookup on first use and keeps it, so that a file of many rows lists the
// table's entries once. Labels come from the image the set was made with, which Apply's target
// does not affect.
std::optional<TableEntry> EditSet::FindEntry(const GameTable& table, const QString& label) {
    auto known = labels_.find(&table);
    if (known == labels_.end()) {
        QHash<QString, TableEntry> byLabel;
        for (const TableEntry& entry : table.Entries(image_)) {
            byLabel.insert(entry.label, entry);
        }
        known = labels_.emplace(&table, std::move(byLabel)).first;
    }
    if (const auto entry = known->second.constFind(label); entry != known->second.cend()) {
        return *entry;
    }
    return std::nullopt;
}

void EditSet::Read(const QString& file, const QByteArray& text) {
    files_.append(file);
    EditFileReader reader(*this, file);
    // The extension decides first: a name ending in .csv is read as CSV even if its text starts
    // with a brace. With another name, a byte order mark and white space before the brace are
    // skipped for this test.
    const bool json = file.endsWith(u".json", Qt::CaseInsensitive) ||
                      (!file.endsWith(u".csv", Qt::CaseInsensitive) &&
                       WithoutUtf8Mark(text).trimmed().startsWith('{'));
    if (json) {
        reader.ReadJson(text);
    } else {
        reader.ReadCsv(text);
    }
}

ProblemList EditSet::Report() const {
    // A copy, so that calling Report again, or reading more files in between, does not pile up the
    // findings below in problems_.
    ProblemList problems = problems_;
    for (const EntryEdits& edits : entries_) {
        for (const int f : edits.table->Refused(image_, edits.entry.value, edits.values)) {
            problems.Add(
                files_.indexOf(edits.origins[f].file),
                {edits.origins[f],
                 QStringLiteral("%1, %2, %3: the field is absent in this entry's "
                                "layout")
                     .arg(edits.table->Title(), edits.entry.label, edits.table->Fields()[f].name)});
        }
    }
    // Clashes refer to entries by position in the list from Given, which matches entries_. Each is
    // listed at the earlier entry's origin, and the message text carries the place of the later
    // one.
    for (const ChangeClash& clash : ChangeClashes(image_, Given())) {
        const EntryEdits& earlier = entries_[clash.earlier];
        const EntryEdits& later = entries_[clash.later];
        problems.Add(
            files_.indexOf(earlier.origins[clash.field].file),
            {earlier.origins[clash.field],
             QStringLiteral("%1, %2, %3: changed differently by %4 (%5), which shares this entry's "
                            "bytes")
                 .arg(earlier.table->Title(), earlier.entry.label,
                      earlier.table->Fields()[clash.field].name, later.entry.label,
                      later.origins[clash.laterField].Text())});
    }
    return problems;
}

// One element per entry, in the order of entries_ and with none left out, even those without
// values. Report relies on this when it uses a clash's indexes on entries_.
std::vector<EntryValues> EditSet::Given() const {
    std::vector<EntryValues> given;
    given.reserve(entries_.size());
    for (const EntryEdits& edits : entries_) {
        given.push_back({edits.table, edits.entry.value, edits.values});
    }
    return given;
}

// Does not consult the problems: values that were accepted are written even when others were
// refused. A caller that wants all or nothing has to look at Report first.
void EditSet::Apply(RomImage& image) const {
    WriteChanges(image, Given());
}
