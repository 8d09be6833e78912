/*
 * Runs either one timed opening in a fresh process or the registered benchmarks, reported through
 * RatioReporter.
 */
#include "app/OrvantaApp.h"
#include "bench/FreshProcess.h"
#include "bench/RatioReporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// Benchmarks of dialogs need an application object; they run without a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    SetStartupAttributes();
    // Comes before the QApplication below because a fresh-process run creates its own, and only
    // one may exist at a time.
    if (const std::optional<int> status = RunFreshProcessIfAsked(argc, argv)) {
        return *status;
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
