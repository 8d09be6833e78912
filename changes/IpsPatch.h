#pragma once

#include <QByteArray>
#include <QByteArrayView>

// IPS patches: "PATCH", records of a 24-bit big-endian offset and a 16-bit size followed by that
// many bytes, or by a 16-bit count and one byte to repeat when the size is 0, then "EOF" and,
// where the patched file is shorter than the original, its 24-bit length (the truncation
// extension). A record offset of 0x454F46 would read as "EOF", so none starts there.

inline constexpr qsizetype kIpsMaxFileSize = 0xFFFFFF;
inline constexpr qsizetype kIpsEofOffset = 0x454F46;

// A patch turning `original` into `modified`: raw records of at most 0xFFFF bytes, run-length
// records where they are shorter. Throws ChangeError when `modified` is too large for IPS.
[[nodiscard]] QByteArray CreateIps(QByteArrayView original, QByteArrayView modified);

// `source` with `patch` applied. Throws ChangeError, naming the problem, for a patch that is not
// IPS, is cut short, or holds anything after its end.
[[nodiscard]] QByteArray ApplyIps(QByteArrayView source, QByteArrayView patch);
