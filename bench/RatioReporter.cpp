/*
 * Collects times while the benchmarks report and prints comparisons at the end, since a baseline
 * can be reported after the benchmark it belongs to. ReportRuns fills two maps keyed by function
 * name, and Finalize matches entries by the text of those names alone. Times stay in each
 * benchmark's own unit, so a benchmark and its baselines must share one.
 */
#include "bench/RatioReporter.h"

#include <cstdio>

namespace {

const std::string kBaselineSuffix = "_Baseline";

double Counter(const benchmark::BenchmarkReporter::Run& run, const char* name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0 : found->second.value;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const bool repeated = run.run_type == Run::RT_Aggregate;
        // Means, deviations and other aggregates are dropped; a single run passes, and a later
        // entry replaces an earlier one of the same name.
        if (repeated && run.aggregate_name != "median") {
            continue;
        }
        const std::string& name = run.run_name.function_name;
        times_[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(),
                        benchmark::GetTimeUnitString(run.time_unit)};
        // An absent counter reads as 0, so an unpaired benchmark gets no entry.
        if (Counter(run, "cpu_ratio") > 0) {
            paired_[name] = {Counter(run, "wall_ratio"), Counter(run, "cpu_ratio"),
                             Counter(run, "peak_ratio")};
        }
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (const auto& [name, floor] : times_) {
        const std::size_t suffix = name.find(kBaselineSuffix);
        if (suffix == std::string::npos || suffix == 0) {
            continue;
        }
        const std::string measured = name.substr(0, suffix);
        const auto found = times_.find(measured);
        if (found != times_.end() && floor.real > 0 && floor.cpu > 0) {
            std::printf("ratio %s / %s = %.2f (CPU %.2f)\n", measured.c_str(), name.c_str(),
                        found->second.real / floor.real, found->second.cpu / floor.cpu);
        }
        // For BM_SaveRomFile_Baseline_WithIdentity the suffix starts at 14, so this looks up the
        // first 14 + 9 = 23 characters, BM_SaveRomFile_Baseline. A plain baseline finds itself and
        // is skipped.
        const auto plain = times_.find(name.substr(0, suffix + kBaselineSuffix.size()));
        if (plain != times_.end() && plain->first != name) {
            std::printf("%s adds %.1f %s to %s (CPU %.1f %s)\n", name.c_str(),
                        floor.real - plain->second.real, floor.unit, plain->first.c_str(),
                        floor.cpu - plain->second.cpu, floor.unit);
        }
    }
    for (const auto& [name, ratios] : paired_) {
        std::printf("ratio %s / its floor, run in turn = %.2f (CPU %.2f, peak memory %.2f)\n",
                    name.c_str(), ratios.wall, ratios.cpu, ratios.peakMemory);
    }
}
