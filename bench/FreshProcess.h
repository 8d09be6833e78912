#pragma once

#include <QStringList>

#include <optional>

// What happens once per process (the start-up, an editor's first opening) is timed in a fresh
// run of this program, started with --fresh-process and the arguments below:
//   startup                      the main window built and shown, up to its first paint
//   startup-floor WIDTH HEIGHT   a bare window of that size, up to its first paint
//   first-open EDITOR            main window shown, ROM loaded: the editor's first opening
//   first-floor EDITOR           the same with the editor's empty floor dialog

// In the fresh process: runs what the arguments ask and prints its figure; the exit status, or
// nothing when the arguments ask for no such run.
[[nodiscard]] std::optional<int> RunFreshProcessIfAsked(int argc, char** argv);

// In the benchmark: the seconds the run took, from the start of the process for start-ups;
// nothing when it failed.
[[nodiscard]] std::optional<double> TimeInFreshProcess(const QStringList& arguments);
