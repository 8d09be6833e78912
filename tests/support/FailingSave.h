#pragma once

#include <QString>

#ifdef _WIN32
#include <QFile>

#include <gtest/gtest.h>
#else
#include "tests/support/FileSizeLimit.h"
#endif

namespace fixture {

// While alive, a save over the file at `path`, by this process or by a program it starts, fails
// after the target was opened for writing. On Windows the file is held open, and an open file
// cannot be replaced; elsewhere no file can grow past a few kilobytes.
class FailingSave {
public:
#ifdef _WIN32
    explicit FailingSave(const QString& path) : file_(path) {
        if (!file_.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot hold " << path.toStdString() << " open";
        }
    }
#else
    explicit FailingSave(const QString& /*path*/) : limit_(4096) {}
#endif

private:
#ifdef _WIN32
    QFile file_;
#else
    FileSizeLimit limit_;
#endif
};

}  // namespace fixture
