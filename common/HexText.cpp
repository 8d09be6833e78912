/*
 * Spells numbers in hexadecimal and scans typed text leniently. The byte and word parsers cut the
 * field to its first characters, pass that to ScanHex and keep the low bits, so text after the
 * digits does no harm and only a field without a leading number gives none.
 */
#include "common/HexText.h"

namespace {

bool IsScanBlank(QChar c) {
    // The white space of the C locale: blank, tab, line feed, vertical tab, form feed, return.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

}  // namespace

int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

QString FormatHex(std::uint32_t value) {
    return QString::number(value, 16).toUpper();
}

std::optional<std::uint32_t> ScanHex(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && IsScanBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // The prefix is no digit itself: "0x" alone ends as no number.
    if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        i += 2;
    }
    std::uint64_t value = 0;
    bool anyDigit = false;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0) {
            break;
        }
        anyDigit = true;
        value = value * 16 + static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFu) {
            overflow = true;
            // Held at the limit so that further digits cannot wrap the 64-bit sum.
            value = 0xFFFFFFFFu;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    // Overflow ignores the sign, so "-100000000" gives 0xFFFFFFFF without reaching the negation
    // below.
    if (overflow) {
        return 0xFFFFFFFFu;
    }
    const auto number = static_cast<std::uint32_t>(value);
    return negative ? static_cast<std::uint32_t>(0u - number) : number;
}

std::optional<std::uint8_t> ParseHexByte(QStringView field) {
    // Three digits can exceed a byte: "1FF" scans to 0x1FF and keeps 0xFF. "-1" gives 0xFF as
    // well.
    return LowBits<std::uint8_t>(ScanHex(FirstChars(field, 3)));
}

std::optional<std::uint16_t> ParseHexWord(QStringView field) {
    return LowBits<std::uint16_t>(ScanHex(FirstChars(field, 4)));
}
