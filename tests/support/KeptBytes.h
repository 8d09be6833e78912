#pragma once

#include "document/ImageCommand.h"
#include "tests/support/StepBytes.h"

#include <QUndoStack>

#include <cstddef>

namespace fixture {

// The bytes the steps of `history` keep, before and after, all told.
[[nodiscard]] inline std::size_t KeptBytes(const QUndoStack& history) {
    std::size_t bytes = 0;
    for (int i = 0; i < history.count(); ++i) {
        bytes += 2 * ChangedBytes(static_cast<const ImageCommand*>(history.command(i))->Step());
    }
    return bytes;
}

}  // namespace fixture
