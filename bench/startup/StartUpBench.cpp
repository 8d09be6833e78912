#include "app/OrvantaDlg.h"
#include "bench/BenchImage.h"
#include "bench/OpenToPaint.h"
#include "bench/startup/RunToFirstPaint.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The program's start-up: the real orvanta, from its start to its first painted main window,
// each run a new process, beside its floor, a Qt program that shows an empty dialog of the same
// size with one label. Both are measured alike, by the operating system's accounting of the
// process, which a plugin loaded into both ends right after that first paint. The figures are the
// program's; the counters floor_* are the floor's and *_ratio the ratios of each pair.
namespace {

constexpr int kRuns = 11;

struct StartUpFiles {
    StartUpFiles() {
        QFile rom(dir.filePath(QStringLiteral("start.nes")));
        if (!rom.open(QIODevice::WriteOnly) ||
            rom.write(reinterpret_cast<const char*>(BenchImage().data()), kRomSize) != kRomSize) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(rom.fileName()));
        }
    }
    [[nodiscard]] std::string Path(const char* name) const {
        return dir.filePath(QString::fromLatin1(name)).toStdString();
    }

    QTemporaryDir dir;
};

const StartUpFiles& Files() {
    static const StartUpFiles files;
    return files;
}

using Command = std::vector<std::string> (*)();

std::vector<std::string> Floor() {
    const QSize size = ShownMainWindow().Window()->size();
    return {STARTUP_FLOOR_PROGRAM, std::to_string(size.width()), std::to_string(size.height())};
}

// Each repetition starts the program and then the floor, so that both see the machine as it is
// at that moment; the ratios are taken pair by pair.
void ToFirstPaint(benchmark::State& state, Command command) {
    const std::vector<std::string> program = command();
    const std::vector<std::string> floor = Floor();
    const std::string config = Files().Path("config");
    for (auto _ : state) {
        const std::optional<FirstPaintFigures> measured = RunToFirstPaint(program, config);
        const std::optional<FirstPaintFigures> least = RunToFirstPaint(floor, config);
        if (!measured || !least) {
            state.SkipWithError("a process did not paint");
            break;
        }
        state.SetIterationTime(measured->wallSeconds);
        state.counters["child_cpu"] = measured->cpuSeconds;
        state.counters["peak_MB"] = measured->peakMegabytes;
        state.counters["floor_cpu"] = least->cpuSeconds;
        state.counters["floor_peak_MB"] = least->peakMegabytes;
        state.counters["wall_ratio"] = measured->wallSeconds / least->wallSeconds;
        state.counters["cpu_ratio"] = measured->cpuSeconds / least->cpuSeconds;
        state.counters["peak_ratio"] = measured->peakMegabytes / least->peakMegabytes;
    }
}

void Register(const char* name, Command command) {
    benchmark::RegisterBenchmark(name, ToFirstPaint, command)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kRuns)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
    Register("BM_StartUpToPaint", [] { return std::vector<std::string>{ORVANTA_PROGRAM}; });
    Register("BM_StartUpWithRomToPaint", [] {
        return std::vector<std::string>{ORVANTA_PROGRAM, Files().Path("start.nes")};
    });
    return true;
}();

}  // namespace
