#pragma once

#include <functional>

class QWidget;

// Runs `show`, which shows a top-level window that was hidden, then turns the event loop until that
// window has finished its first paint (the paint of the window and its controls, which Qt does
// in one pass). False when no paint came within a few seconds.
bool ShowAndAwaitFirstPaint(const std::function<void()>& show);
