#pragma once

#include <QByteArrayView>

// Text that Windows editors and spreadsheets save often starts with a UTF-8 byte order mark,
// which is no part of the text.
[[nodiscard]] inline QByteArrayView WithoutUtf8Mark(QByteArrayView text) {
    return text.startsWith("\xEF\xBB\xBF") ? text.sliced(3) : text;
}
