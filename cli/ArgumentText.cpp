/*
 * Converts command-line bytes to text and back without losing those that are not UTF-8.
 * ArgumentText decodes what it can and turns each other byte into a lone surrogate, and
 * TerminalBytes recognises those surrogates and writes the bytes again. Both share kKeptByte as
 * the base of that mapping.
 */
#include "cli/ArgumentText.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <optional>

namespace {

constexpr char16_t kKeptByte = 0xDC00;  // plus the byte, 0x80 to 0xFF

// The UTF-8 text of `bytes`, a byte order mark included; none when they are not UTF-8.
std::optional<QString> Utf8Text(QByteArrayView bytes) {
    // Stateless makes a sequence cut off at the end an error instead of a state kept for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// How many bytes a UTF-8 sequence starting with `lead` has; 0 for no valid lead byte.
qsizetype SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // C0 and C1 are left out, as they could only start overlong forms.
    if (lead >= 0xC2 && lead < 0xE0) {
        return 2;
    }
    if (lead >= 0xE0 && lead < 0xF0) {
        return 3;
    }
    return lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
}

}  // namespace

QStringList ProgramArguments(int argc, char** argv) {
#ifdef _WIN32
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QCoreApplication::arguments().mid(1);
#else
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(ArgumentText(argv[i]));
    }
    return arguments;
#endif
}

QString ArgumentText(QByteArrayView bytes) {
    if (std::optional<QString> text = Utf8Text(bytes)) {
        return *std::move(text);
    }
    QString text;
    for (qsizetype at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const qsizetype length = SequenceLength(lead);
        if (length > 0 && at + length <= bytes.size()) {
            if (const auto character = Utf8Text(bytes.sliced(at, length))) {
                text += *character;
                at += length;
                continue;
            }
        }
        // Byte FF becomes U+DCFF. Only this one byte is passed over, so a valid character right
        // after it is still found.
        text += QChar(kKeptByte + lead);
        ++at;
    }
    return text;
}

QByteArray TerminalBytes(const QString& text) {
    QByteArray bytes;
    qsizetype start = 0;  // of the text not yet written
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        // The same code after a high surrogate is half of a real character: U+1F480 is D83D DC80
        // and must not be split into a byte.
        const bool kept = c >= kKeptByte + 0x80 && c <= kKeptByte + 0xFF &&
                          (at == 0 || !text[at - 1].isHighSurrogate());
        if (kept) {
            bytes += QStringView(text).sliced(start, at - start).toLocal8Bit();
            bytes += static_cast<char>(c - kKeptByte);
            start = at + 1;
        }
    }
    return bytes + QStringView(text).sliced(start).toLocal8Bit();
}
