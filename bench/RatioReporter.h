#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console report, followed by the ratio of each benchmark to its baseline: a benchmark
// named BM_X is compared with BM_X_Baseline, by their medians when the run was repeated, in real
// time and in CPU time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Times {
        double real = 0;
        double cpu = 0;
    };
    std::map<std::string, Times> times_;  // per iteration, by function name
};
