/*
 * Compares the hex text functions with the reference in hexref. Each input is used three ways:
 * decoded as UTF-8, taken as raw UTF-16 units, and read as a number that is formatted and parsed
 * back.
 */
#include "common/HexText.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/HexReference.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Typed text of any kind must read exactly as the "%x" rules say, and every byte must show as
// "%X" shows it and read back unchanged.

namespace {

// Brings byte and word results to the reference's type, keeping "no number" distinct from 0.
template <typename T>
std::optional<std::uint32_t> Widen(std::optional<T> value) {
    if (!value) {
        return std::nullopt;
    }
    return *value;
}

void CheckText(std::u16string_view text) {
    const QStringView view(text.data(), static_cast<qsizetype>(text.size()));
    FUZZ_CHECK(ScanHex(view) == hexref::Scan(text));
    FUZZ_CHECK(Widen(ParseHexByte(view)) == hexref::Byte(text));
    FUZZ_CHECK(Widen(ParseHexWord(view)) == hexref::Word(text));
}

void CheckFormat(std::uint32_t value) {
    FUZZ_CHECK(FormatHex(value).toStdString() == hexref::Format(value));
    const auto byte = static_cast<std::uint8_t>(value);
    const QString shown = FormatHexByte(byte);
    FUZZ_CHECK(shown.toStdString() == hexref::Format(byte));
    FUZZ_CHECK(ParseHexByte(shown) == byte);
    const auto word = static_cast<std::uint16_t>(value);
    // A word shows as at most four digits, so the four-character limit of a word field cuts
    // nothing off.
    FUZZ_CHECK(ParseHexWord(FormatHex(word)) == word);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString utf8 =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckText(std::u16string_view(reinterpret_cast<const char16_t*>(utf8.utf16()),
                                  static_cast<std::size_t>(utf8.size())));

    // Raw units include texts that UTF-8 decoding never yields, such as lone surrogates. An odd
    // last byte is left out.
    std::u16string utf16(size / 2, u'\0');
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        utf16[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    CheckText(utf16);

    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size && i < 4; ++i) {
        // The low byte comes first: bytes 0x34, 0x12 give 0x1234, and missing bytes count as 0.
        value |= std::uint32_t{data[i]} << (8 * i);
    }
    CheckFormat(value);
    return 0;
}
