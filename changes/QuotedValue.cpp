/*
 * Builds the quoted form one character at a time, taking a surrogate pair as one character.
 * Characters that are hidden or would break the quoting go through the escape helper, and the rest
 * are copied unchanged. The closing part depends on whether the loop reached the end of the text.
 */
#include "changes/QuotedValue.h"

#include <utility>

namespace {

// Whether a character would be invisible, or act instead of showing, in a message.
bool Hidden(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return false;
    }
}

// The characters a backslash and a letter of their own show.
constexpr std::pair<char16_t, char16_t> kNamedEscapes[] = {
    {u'"', u'"'}, {u'\\', u'\\'}, {u'\t', u't'}, {u'\n', u'n'}, {u'\r', u'r'},
};

void AppendEscaped(QString& out, QChar c) {
    for (const auto& [character, letter] : kNamedEscapes) {
        if (c == character) {
            out += u'\\';
            out += QChar(letter);
            return;
        }
    }
    out +=
        QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
}

// The characters of `text`, a surrogate pair counting as one.
qsizetype CharacterCount(QStringView text) {
    qsizetype count = text.size();
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at].isHighSurrogate() && text[at + 1].isLowSurrogate()) {
            --count;
            ++at;
        }
    }
    return count;
}

}  // namespace

QString QuotedValue(QStringView text) {
    QString quoted(1, u'"');
    qsizetype at = 0;
    for (qsizetype shown = 0; at < text.size() && shown < kMaxQuotedLength; ++shown) {
        const bool pair =
            text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        const QStringView character = text.sliced(at, pair ? 2 : 1);
        const char32_t code =
            pair ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
        if (Hidden(code) || code == u'"' || code == u'\\') {
            for (const QChar unit : character) {
                AppendEscaped(quoted, unit);
            }
        } else {
            quoted += character;
        }
        at += character.size();
    }
    // A text of exactly kMaxQuotedLength characters ends here, without the cut mark.
    if (at == text.size()) {
        return quoted + u'"';
    }
    // The count is filled in before the pieces are joined, so a %1 inside the quoted value stays
    // as it is.
    return quoted + QStringLiteral("\u2026\" (%1 characters)").arg(CharacterCount(text));
}
