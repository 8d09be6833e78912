#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Tab-separated text as a spreadsheet copies it, read as a block of cells: lines ending in LF
// or CRLF, the last line's end optional. What a paste reads is bounded, far above any table (the
// largest has 256 rows of about 35 fields), so that any clipboard is read or refused at once.

inline constexpr qsizetype kMaxPastedCells = 65536;
inline constexpr qsizetype kMaxPastedCellLength = 256;

struct PastedBlock {
    QList<QStringList> rows;
    QString refusal;  // why the text was not read, when it was not
};

[[nodiscard]] PastedBlock ReadPastedBlock(QStringView text);
