#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>

#include <cstdint>
#include <optional>

// Hexadecimal text of data fields: how bytes are shown and how typed text is read.

// Upper-case hexadecimal digits, no prefix, no leading zeros: 0 -> "0", 0x3C -> "3C".
[[nodiscard]] QString FormatHex(std::uint32_t value);
[[nodiscard]] inline QString FormatHexByte(std::uint8_t value) {
    return FormatHex(value);
}

// The value of a hexadecimal digit, either case; -1 for any other character.
[[nodiscard]] int HexDigitValue(QChar c);

// Scans text as a "%x" conversion does: blanks skipped, an optional sign, an optional 0x or 0X
// prefix, then hexadecimal digits up to the first other character. A minus sign negates modulo
// 2^32; a number past 32 bits gives 0xFFFFFFFF. No digit taken: no number.
[[nodiscard]] std::optional<std::uint32_t> ScanHex(QStringView text);

// The first `count` characters of a field, as a fetch into a buffer of count + 1 gives them.
[[nodiscard]] inline QStringView FirstChars(QStringView text, qsizetype count) {
    return text.first(std::min(count, text.size()));
}

// The low bits of a scanned number that fit in T; no number stays no number.
template <class T>
[[nodiscard]] std::optional<T> LowBits(std::optional<std::uint32_t> number) {
    if (!number) {
        return std::nullopt;
    }
    return static_cast<T>(*number);
}

// A byte field: its first three characters scanned, the low 8 bits kept.
[[nodiscard]] std::optional<std::uint8_t> ParseHexByte(QStringView field);

// A 16-bit field: its first four characters scanned, the low 16 bits kept.
[[nodiscard]] std::optional<std::uint16_t> ParseHexWord(QStringView field);
