#pragma once

#include "app/OpenFileState.h"

#include <functional>

class QWidget;

// Before the working image is closed or replaced (exit, another file opened): when it differs
// from the open file, asks "Save changes to NAME before closing?". Save runs `save`; the caller
// goes on (true) after a save that succeeded or Discard, and stops after Cancel or a failed
// save. With no unsaved change nothing is asked.
[[nodiscard]] bool MayCloseWorkingImage(QWidget* parent, const OpenFileState& file,
                                        const RomImage& working, const std::function<bool()>& save);
