#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Comma-separated values as RFC 4180 has them: a cell holding a comma, a double quote, a line
// break or a leading or trailing blank is quoted, its quotes doubled. Lines end in a line feed;
// a carriage return before it is accepted when reading, as is a leading byte order mark.

[[nodiscard]] QByteArray CsvRow(const QStringList& cells);

// Spreadsheets read a value such as 31E1 as a number in exponent form (310) and save it back so.
// Such a value is written as the formula ="31E1", which they show and save as the text itself;
// any other value is written as it is.
[[nodiscard]] QString KeptAsText(const QString& value);

// The value in a cell that KeptAsText or a spreadsheet wrote: the text inside ="...", or the
// cell as it is.
[[nodiscard]] QStringView CellValue(const QString& cell);

struct CsvRecord {
    int line = 0;  // the line the record starts on, from 1
    QStringList cells;
};

struct CsvParse {
    std::vector<CsvRecord> records;  // blank lines are left out
    std::optional<int> errorLine;    // a quote that is never closed, or text after a closing one
    QString error;
};

[[nodiscard]] CsvParse ParseCsv(const QByteArray& text);
