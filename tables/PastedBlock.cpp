/*
 * Splits tab-separated text into rows of cells in two passes: the bounds are checked over the
 * whole text first, and only text within them is split, so refused text comes back with a reason
 * and no rows.
 */
#include "tables/PastedBlock.h"

#include "changes/QuotedValue.h"

namespace {

bool EndsCell(QChar c) {
    return c == u'\t' || c == u'\n';
}

// Why `text` is past the bounds, found in one pass before any cell is made.
QString BoundsRefusal(QStringView text) {
    // Starts at one because separators stand between cells: "a\tb\nc" has two of them and three
    // cells.
    qsizetype cells = 1;
    qsizetype cellStart = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (EndsCell(text[at])) {
            if (++cells > kMaxPastedCells) {
                return QStringLiteral("The pasted text has more than %1 cells")
                    .arg(kMaxPastedCells);
            }
            cellStart = at + 1;
        } else if (at - cellStart == kMaxPastedCellLength) {
            // Reached at a cell's 257th character, so 256 still pass; the scan then finds the
            // cell's end to quote it whole.
            qsizetype cellEnd = at;
            while (cellEnd < text.size() && !EndsCell(text[cellEnd])) {
                ++cellEnd;
            }
            return QStringLiteral("A pasted cell is longer than %1 characters: %2")
                .arg(kMaxPastedCellLength)
                .arg(QuotedValue(text.sliced(cellStart, cellEnd - cellStart)));
        }
    }
    return {};
}

}  // namespace

PastedBlock ReadPastedBlock(QStringView text) {
    QString lines = text.toString();
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (lines.endsWith(u'\n')) {
        lines.chop(1);
    }
    PastedBlock block{{}, BoundsRefusal(lines)};
    if (block.refusal.isEmpty()) {
        for (const QString& line : lines.split(u'\n')) {
            block.rows.append(line.split(u'\t'));
        }
    }
    return block;
}
