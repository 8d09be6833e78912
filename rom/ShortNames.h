#pragma once

#include <QByteArray>

// Names made from a file's name (a save's temporary, an in-place save's backup), kept within
// what the common file systems accept however long the file's own name is.

// Longest file name the common file systems accept, in bytes.
inline constexpr qsizetype kNameMax = 255;
inline constexpr qsizetype kNameHashLength = 8;

// The longest start of `name` of at most `room` bytes that does not end inside a UTF-8 sequence.
[[nodiscard]] QByteArray Utf8Prefix(const QByteArray& name, qsizetype room);

// kNameHashLength hexadecimal digits of the name's SHA-1: shortened names that share a start
// still differ.
[[nodiscard]] QByteArray NameHash(const QByteArray& name);
