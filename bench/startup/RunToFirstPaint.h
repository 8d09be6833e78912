#pragma once

#include <optional>
#include <string>
#include <vector>

// What the operating system counted for one process, from its start to its first painted window.
struct FirstPaintFigures {
    double wallSeconds = 0;    // from just before the start to the end of the first paint
    double cpuSeconds = 0;     // user and system time of the whole process
    double peakMegabytes = 0;  // its peak resident memory
};

// Starts `command` (a program and its arguments) with the first-paint plugin loaded, waits until
// it reports its first paint and ends, and returns its figures; nothing when it failed or did not
// paint within half a minute. Its output is discarded; its settings go to a folder of its own.
[[nodiscard]] std::optional<FirstPaintFigures> RunToFirstPaint(
    const std::vector<std::string>& command, const std::string& configFolder);
