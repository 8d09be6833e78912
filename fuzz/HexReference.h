#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// A second, separately written reading of the "%x" rules, to compare the editor's scanner with.

namespace hexref {

inline bool IsCBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

inline bool IsAsciiHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Blanks, an optional sign, an optional 0x or 0X, then the digits. More than eight significant
// digits do not fit 32 bits and give 0xFFFFFFFF whatever the sign.
inline std::optional<std::uint32_t> Scan(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (text.size() - i >= 2 && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        i += 2;
    }
    const std::size_t first = i;
    while (i < text.size() && IsAsciiHexDigit(text[i])) {
        ++i;
    }
    if (i == first) {
        return std::nullopt;
    }
    std::string digits(text.begin() + first, text.begin() + i);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 8) {
        return 0xFFFFFFFFu;
    }
    std::uint32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return negative ? static_cast<std::uint32_t>(0u - value) : value;
}

// A field read through a buffer of `count` + 1 characters, scanned, then masked.
inline std::optional<std::uint32_t> ScanField(std::u16string_view text, std::size_t count,
                                              std::uint32_t mask) {
    const auto number = Scan(text.substr(0, count));
    if (!number) {
        return std::nullopt;
    }
    return *number & mask;
}

inline std::optional<std::uint32_t> Byte(std::u16string_view text) {
    return ScanField(text, 3, 0xFF);
}

inline std::optional<std::uint32_t> Word(std::u16string_view text) {
    return ScanField(text, 4, 0xFFFF);
}

// The C library's "%X".
inline std::string Format(std::uint32_t value) {
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(value));
    return buffer;
}

}  // namespace hexref
