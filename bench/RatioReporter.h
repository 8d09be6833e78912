#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console report, followed by the ratio of each benchmark to its baselines: a benchmark
// named BM_X is compared with BM_X_Baseline and with any BM_X_Baseline_<More> (a floor that does
// more), by their medians when the run was repeated, in real time and in CPU time. What such a
// larger floor adds to BM_X_Baseline is printed too. A benchmark that runs its floor in turn with
// itself gives the ratios of each pair in the counters wall_ratio, cpu_ratio and peak_ratio, whose
// medians are printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Times {
        double real = 0;
        double cpu = 0;
        const char* unit = "";
    };
    struct PairedRatios {
        double wall = 0;
        double cpu = 0;
        double peakMemory = 0;
    };
    std::map<std::string, Times> times_;  // per iteration, by function name
    std::map<std::string, PairedRatios> paired_;
};
