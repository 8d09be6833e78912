#include "app/OrvantaDlg.h"
#include "bench/FirstPaint.h"
#include "bench/FreshProcess.h"
#include "bench/OpenToPaint.h"
#include "toolkit/TreeList.h"

#include <benchmark/benchmark.h>

#include <string>

// Opening each editor to its first finished paint, beside the cheapest window of the same size as
// its floor: a new empty dialog for a first opening, a kept dialog with the editor's list shown
// again for a later one. Later openings run here; first openings each in a fresh process.
namespace {

constexpr int kFreshRuns = 11;

// Later openings: the editor was opened and closed before in this process. Each closes as the
// user closes it, with Escape.
void OpenToPaint(benchmark::State& state, const BenchEditor& editor) {
    ShownMainWindow();
    std::unique_ptr<Dialog> dialog = editor.make();
    OpenToFirstPaint(*dialog);
    dialog->Window()->reject();
    for (auto _ : state) {
        if (!OpenToFirstPaint(*dialog)) {
            state.SkipWithError("the editor was not painted");
            break;
        }
        state.PauseTiming();
        dialog->Window()->reject();
        state.ResumeTiming();
    }
}

// The floor of a later opening: a kept dialog of the editor's size with a list of the editor's
// rows, shown once before and hidden, shown again.
void FloorToPaint(benchmark::State& state, const BenchEditor& editor) {
    ShownMainWindow();
    std::unique_ptr<Dialog> opened = editor.make();
    OpenToFirstPaint(*opened);
    const std::unique_ptr<QDialog> floor =
        KeptListFloor(FloorFor(editor), *opened->Window()->findChild<TreeList*>());
    opened->Window()->reject();
    ShowAndAwaitFirstPaint([&floor] { floor->show(); });
    floor->hide();
    for (auto _ : state) {
        if (!ShowAndAwaitFirstPaint([&floor] { floor->show(); })) {
            state.SkipWithError("the floor was not painted");
            break;
        }
        state.PauseTiming();
        floor->hide();
        state.ResumeTiming();
    }
}

// Arguments of a fresh-process run, made when the benchmark runs (the application exists then).
using FreshArguments = QStringList (*)(const BenchEditor*);

void InFreshProcess(benchmark::State& state, FreshArguments arguments, const BenchEditor* editor) {
    const QStringList args = arguments(editor);
    for (auto _ : state) {
        const std::optional<double> seconds = TimeInFreshProcess(args);
        if (!seconds) {
            state.SkipWithError("the fresh process failed");
            break;
        }
        state.SetIterationTime(*seconds);
    }
}

void RegisterFresh(const std::string& name, FreshArguments arguments,
                   const BenchEditor* editor = nullptr) {
    benchmark::RegisterBenchmark(name.c_str(), InFreshProcess, arguments, editor)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kFreshRuns)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

QStringList FirstOpen(const BenchEditor* editor) {
    return {QStringLiteral("first-open"), QString::fromLatin1(editor->name)};
}

QStringList FirstFloor(const BenchEditor* editor) {
    return {QStringLiteral("first-floor"), QString::fromLatin1(editor->name)};
}

const bool registered = [] {
    for (const BenchEditor& editor : BenchEditors()) {
        const std::string later = std::string("BM_OpenToPaint_") + editor.name;
        benchmark::RegisterBenchmark(later.c_str(), OpenToPaint, editor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((later + "_Baseline").c_str(), FloorToPaint, editor)
            ->Unit(benchmark::kMillisecond);
        const std::string first = std::string("BM_FirstOpenToPaint_") + editor.name;
        RegisterFresh(first, FirstOpen, &editor);
        RegisterFresh(first + "_Baseline", FirstFloor, &editor);
    }
    return true;
}();

}  // namespace
