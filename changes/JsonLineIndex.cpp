#include "changes/JsonLineIndex.h"

#include "changes/Utf8Mark.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVarLengthArray>

#include <charconv>

namespace {

std::size_t Child(std::size_t parent, QByteArrayView part) {
    return qHash(part, parent * 0x9E3779B97F4A7C15ull + 1);
}

struct Frame {
    bool object = false;
    bool expectKey = false;
    int element = 0;
    int serial = 0;            // tells this object from an earlier one at the same path
    std::size_t path = 0;      // the container's own path
    std::size_t lastName = 0;  // the path of the member whose value is being read
};

// Leaves `i`, at the opening quote of a string literal, on its closing quote, counting the raw
// line feeds inside it in `line`; whether the literal holds an escape.
bool SkipString(const QByteArray& json, qsizetype& i, int& line) {
    bool escaped = false;
    for (++i; i < json.size(); ++i) {
        if (json[i] == '\\') {
            escaped = true;
            ++i;
        } else if (json[i] == '"') {
            break;
        } else if (json[i] == '\n') {
            ++line;
        }
    }
    return escaped;
}

// The UTF-8 bytes of the string literal starting at `i`, which is left on its closing quote: a
// view into `json`, or into `unescaped` when the literal holds escapes.
QByteArrayView ReadString(const QByteArray& json, qsizetype& i, int& line, QByteArray& unescaped) {
    const qsizetype start = i;
    if (!SkipString(json, i, line)) {
        return QByteArrayView(json).sliced(start + 1, i - start - 1);
    }
    const QByteArray literal = json.mid(start, i - start + 1);
    unescaped = QJsonDocument::fromJson("[" + literal + "]").array().at(0).toString().toUtf8();
    return unescaped;
}

}  // namespace

JsonLineIndex::Path JsonLineIndex::Member(Path object, QStringView name) {
    QVarLengthArray<char, 64> ascii;
    for (const QChar c : name) {
        if (c.unicode() >= 0x80) {
            return Child(object, name.toUtf8());
        }
        ascii.append(char(c.unicode()));
    }
    return Child(object, QByteArrayView(ascii.data(), ascii.size()));
}

JsonLineIndex::Path JsonLineIndex::Element(Path array, qsizetype index) {
    char digits[24];
    const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), index);
    return Child(array, QByteArrayView(digits, end.ptr - digits));
}

JsonLineIndex::JsonLineIndex(const QByteArray& json) {
    std::vector<Frame> stack;
    int line = 1;
    int objects = 0;
    // Records the start of a value inside an array; inside an object the name was recorded.
    const auto valueStarts = [&] {
        if (!stack.empty() && !stack.back().object) {
            lines_.insert(Element(stack.back().path, stack.back().element), {line, 0});
        }
    };
    QByteArray unescaped;
    const qsizetype begin = json.size() - WithoutUtf8Mark(json).size();
    for (qsizetype i = begin; i < json.size(); ++i) {
        const char c = json[i];
        switch (c) {
            case '\n':
                ++line;
                break;
            case ' ':
            case '\t':
            case '\r':
                break;
            case '{':
            case '[': {
                valueStarts();
                Frame frame;
                frame.object = c == '{';
                frame.expectKey = frame.object;
                frame.serial = ++objects;
                if (!stack.empty()) {
                    const Frame& parent = stack.back();
                    frame.path =
                        parent.object ? parent.lastName : Element(parent.path, parent.element);
                }
                stack.push_back(frame);
                break;
            }
            case '}':
            case ']':
                if (!stack.empty()) {
                    stack.pop_back();
                }
                break;
            case ',':
                if (!stack.empty()) {
                    Frame& frame = stack.back();
                    frame.expectKey = frame.object;
                    ++frame.element;
                }
                break;
            case ':':
                if (!stack.empty()) {
                    stack.back().expectKey = false;
                }
                break;
            case '"':
                if (!stack.empty() && stack.back().expectKey) {
                    Frame& frame = stack.back();
                    const int nameLine = line;
                    const QByteArrayView name = ReadString(json, i, line, unescaped);
                    frame.lastName = Child(frame.path, name);
                    // A name seen before in this same object is repeated. A repeated member's
                    // children have the paths of the first one's, in objects of their own; the
                    // last of them is the one QJsonDocument keeps, and so the one whose lines
                    // are kept.
                    const auto seen = lines_.constFind(frame.lastName);
                    if (seen != lines_.cend() && seen->object == frame.serial) {
                        duplicates_.push_back({nameLine, QString::fromUtf8(name)});
                    }
                    lines_.insert(frame.lastName, {nameLine, frame.serial});
                } else {
                    valueStarts();
                    SkipString(json, i, line);
                }
                break;
            default:
                // A number, true, false or null: record its start and skip to its end.
                valueStarts();
                while (i + 1 < json.size() &&
                       !QByteArrayView(",:[]{}\" \t\r\n").contains(json[i + 1])) {
                    ++i;
                }
                break;
        }
    }
}
