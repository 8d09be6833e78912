#pragma once

#include <QStringList>

#include <optional>

// An editor's first opening happens once per process: it is timed in a fresh run of this program,
// started with --fresh-process and the arguments below:
//   first-open EDITOR    main window shown, ROM loaded: the editor's first opening
//   first-floor EDITOR   the same with the editor's empty floor dialog

// In the fresh process: runs what the arguments ask and prints its figure; the exit status, or
// nothing when the arguments ask for no such run.
[[nodiscard]] std::optional<int> RunFreshProcessIfAsked(int argc, char** argv);

// In the benchmark: the seconds the opening took; nothing when it failed.
[[nodiscard]] std::optional<double> TimeInFreshProcess(const QStringList& arguments);
