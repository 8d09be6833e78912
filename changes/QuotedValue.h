#pragma once

#include <QString>
#include <QStringView>

// The most characters of a value a message quotes; a longer value is cut there.
inline constexpr qsizetype kMaxQuotedLength = 64;

// `text` in double quotes, for a message that names a value read from a file, a paste or a
// command line. Whatever it holds reads as what it is and cannot act on a terminal or a
// label: a double quote or a backslash gets a backslash before it; tab, line feed and carriage
// return show as \t, \n and \r; every other control character (C0, DEL, C1), format character
// (such as a direction override), line or paragraph separator and lone surrogate shows as
// \uXXXX. A value longer than kMaxQuotedLength characters is cut there and says its length:
// "3F3F…" (4000000 characters).
[[nodiscard]] QString QuotedValue(QStringView text);
