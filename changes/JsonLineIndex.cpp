#include "changes/JsonLineIndex.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {

std::size_t Child(std::size_t parent, QByteArrayView part) {
    return qHash(part, parent * 0x9E3779B97F4A7C15ull + 1);
}

struct Frame {
    bool object = false;
    bool expectKey = false;
    int element = 0;
    std::size_t path = 0;      // the container's own path
    std::size_t lastName = 0;  // the path of the member whose value is being read
    QSet<std::size_t> names;
};

// The UTF-8 bytes of the string literal starting at `i`, which is left on its closing quote.
QByteArray ReadString(const QByteArray& json, qsizetype& i) {
    const qsizetype start = i++;
    bool escaped = false;
    for (; i < json.size(); ++i) {
        if (json[i] == '\\') {
            escaped = true;
            ++i;
        } else if (json[i] == '"') {
            break;
        }
    }
    const QByteArray literal = json.mid(start, i - start + 1);
    if (!escaped) {
        return literal.mid(1, literal.size() - 2);
    }
    return QJsonDocument::fromJson("[" + literal + "]").array().at(0).toString().toUtf8();
}

}  // namespace

JsonLineIndex::JsonLineIndex(const QByteArray& json) {
    std::vector<Frame> stack;
    int line = 1;
    const auto elementPath = [](const Frame& frame) {
        return Child(frame.path, QByteArray::number(frame.element));
    };
    // Records the start of a value inside an array; inside an object the name was recorded.
    const auto valueStarts = [&] {
        if (!stack.empty() && !stack.back().object) {
            lines_.insert(elementPath(stack.back()), line);
        }
    };
    for (qsizetype i = 0; i < json.size(); ++i) {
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
                if (!stack.empty()) {
                    const Frame& parent = stack.back();
                    frame.path = parent.object ? parent.lastName : elementPath(parent);
                }
                stack.push_back(std::move(frame));
                break;
            }
            case '}':
            case ']':
                stack.pop_back();
                break;
            case ',':
                if (!stack.empty()) {
                    Frame& frame = stack.back();
                    frame.expectKey = frame.object;
                    ++frame.element;
                }
                break;
            case ':':
                stack.back().expectKey = false;
                break;
            case '"':
                if (!stack.empty() && stack.back().expectKey) {
                    Frame& frame = stack.back();
                    const QByteArray name = ReadString(json, i);
                    frame.lastName = Child(frame.path, name);
                    if (frame.names.contains(frame.lastName)) {
                        duplicates_.push_back({line, QString::fromUtf8(name)});
                    }
                    frame.names.insert(frame.lastName);
                    lines_.insert(frame.lastName, line);
                } else {
                    valueStarts();
                    ReadString(json, i);
                }
                break;
            default:
                // A number, true, false or null: record its start and skip to its end.
                valueStarts();
                while (i + 1 < json.size() && !QByteArrayView(",]} \t\r\n").contains(json[i + 1])) {
                    ++i;
                }
                break;
        }
    }
}

int JsonLineIndex::Line(const QStringList& path) const {
    std::size_t hash = 0;
    for (const QString& part : path) {
        hash = Child(hash, part.toUtf8());
    }
    return lines_.value(hash, 1);
}
