#include "cli/JsonLineIndex.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {

// Path parts are joined by a character no JSON member name of ours holds.
constexpr QChar kSeparator = QChar(0x1F);

struct Frame {
    bool object = false;
    bool expectKey = false;
    int element = 0;
    QString path;      // the container's own path
    QString lastName;  // the member whose value is being read
    QSet<QString> names;
};

QString Join(const QString& path, const QString& part) {
    return path.isEmpty() ? part : path + kSeparator + part;
}

// The decoded text of the string literal starting at `start`, and the index after it.
QString ReadString(const QByteArray& json, qsizetype& i) {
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
        return QString::fromUtf8(literal.mid(1, literal.size() - 2));
    }
    return QJsonDocument::fromJson("[" + literal + "]").array().at(0).toString();
}

}  // namespace

JsonLineIndex::JsonLineIndex(const QByteArray& json) {
    std::vector<Frame> stack;
    int line = 1;
    // Records the start of a value inside an array; inside an object the name was recorded.
    const auto valueStarts = [&] {
        if (!stack.empty() && !stack.back().object) {
            Frame& frame = stack.back();
            lines_.insert(Join(frame.path, QString::number(frame.element)), line);
        }
    };
    const auto childPath = [&]() -> QString {
        if (stack.empty()) {
            return {};
        }
        const Frame& frame = stack.back();
        return Join(frame.path, frame.object ? frame.lastName : QString::number(frame.element));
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
                frame.path = childPath();
                stack.push_back(frame);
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
                    frame.lastName = ReadString(json, i);
                    if (frame.names.contains(frame.lastName)) {
                        duplicates_.push_back({line, frame.lastName});
                    }
                    frame.names.insert(frame.lastName);
                    lines_.insert(Join(frame.path, frame.lastName), line);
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
    return lines_.value(path.join(kSeparator), 1);
}
