/*
 * Writes rows of cells as comma-separated text and parses such text back into records. The parser
 * goes through the decoded text one character at a time, with `inQuotes` and `quotedCell` telling
 * whether a comma, quote or line feed is content, structure or an error. It stops at the first
 * error, leaving the records read so far in the result.
 */
#include "changes/CsvText.h"

#include "changes/Utf8Mark.h"

#include <algorithm>

namespace {

bool NeedsQuotes(const QString& cell) {
    return cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') ||
           cell.contains(u'\r') ||
           (!cell.isEmpty() && (cell.front().isSpace() || cell.back().isSpace()));
}

// A line without a comma yields one empty cell; a line holding only "" looks the same and is
// dropped too.
bool IsBlank(const QStringList& cells) {
    return cells.size() == 1 && cells.front().isEmpty();
}

bool AllDigits(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Digits, an E, digits: a number with an exponent to a spreadsheet.
bool ReadAsExponent(QStringView value) {
    // 31E1 splits into 31 and 1 and qualifies; 1E and E5 do not, as both sides need at least one
    // digit.
    const qsizetype e = value.indexOf(u'E', 0, Qt::CaseInsensitive);
    return e > 0 && AllDigits(value.first(e)) && AllDigits(value.sliced(e + 1));
}

}  // namespace

QByteArray CsvRow(const QStringList& cells) {
    QStringList quoted;
    for (const QString& cell : cells) {
        if (NeedsQuotes(cell)) {
            QString doubled = cell;
            doubled.replace(u'"', QStringLiteral("\"\""));
            quoted.append(u'"' + doubled + u'"');
        } else {
            quoted.append(cell);
        }
    }
    return quoted.join(u',').toUtf8() + '\n';
}

QString KeptAsText(const QString& value) {
    return ReadAsExponent(value) ? QStringLiteral("=\"%1\"").arg(value) : value;
}

// The view points into `cell`, which must outlive it.
QStringView CellValue(const QString& cell) {
    const QStringView view(cell);
    // The size test keeps out the two characters =" alone, whose one quote would pass as both
    // opening and closing and give a slice of length -1.
    if (view.size() >= 3 && view.startsWith(u"=\"") && view.endsWith(u'"')) {
        return view.sliced(2, view.size() - 3);
    }
    return view;
}

CsvParse ParseCsv(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(WithoutUtf8Mark(bytes));
    CsvParse result;
    CsvRecord record{1, {}};
    QString cell;
    int line = 1;
    bool inQuotes = false;
    bool quotedCell = false;  // the cell was quoted and its closing quote has been read
    const auto endRecord = [&](int nextLine) {
        record.cells.append(cell);
        if (!IsBlank(record.cells)) {
            result.records.push_back(record);
        }
        record = CsvRecord{nextLine, {}};
        cell.clear();
        quotedCell = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
                quotedCell = true;
            } else {
                if (c == u'\n') {
                    ++line;
                }
                cell += c;
            }
            continue;
        }
        // Drops the carriage return of a line end; inside quotes it is kept, as that branch comes
        // first.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;
        }
        if (c == u'\n') {
            ++line;
            endRecord(line);
        } else if (c == u',') {
            record.cells.append(cell);
            cell.clear();
            quotedCell = false;
        } else if (quotedCell) {
            result.errorLine = line;
            result.error = QStringLiteral("text after a closing quote");
            return result;
        } else if (c == u'"' && cell.isEmpty()) {
            inQuotes = true;
        } else if (c == u'"') {
            result.errorLine = line;
            result.error = QStringLiteral("a quote inside an unquoted cell");
            return result;
        } else {
            cell += c;
        }
    }
    if (inQuotes) {
        // Reports the line the record starts on, since by now `line` stands at the end of the
        // text.
        result.errorLine = record.line;
        result.error = QStringLiteral("a quoted cell is never closed");
        return result;
    }
    // Ends a last line that has no line feed; after a final line feed both are empty and no record
    // is added.
    if (!cell.isEmpty() || !record.cells.isEmpty()) {
        endRecord(line);
    }
    return result;
}
