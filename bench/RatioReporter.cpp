#include "bench/RatioReporter.h"

#include <cstdio>

namespace {
const std::string kBaselineSuffix = "_Baseline";
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const bool repeated = run.run_type == Run::RT_Aggregate;
        if (!repeated || run.aggregate_name == "median") {
            times_[run.run_name.function_name] = {run.GetAdjustedRealTime(),
                                                  run.GetAdjustedCPUTime()};
        }
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (const auto& [name, floor] : times_) {
        if (name.size() <= kBaselineSuffix.size() ||
            name.compare(name.size() - kBaselineSuffix.size(), kBaselineSuffix.size(),
                         kBaselineSuffix) != 0) {
            continue;
        }
        const std::string measured = name.substr(0, name.size() - kBaselineSuffix.size());
        const auto found = times_.find(measured);
        if (found != times_.end() && floor.real > 0 && floor.cpu > 0) {
            std::printf("ratio %s / %s = %.2f (CPU %.2f)\n", measured.c_str(), name.c_str(),
                        found->second.real / floor.real, found->second.cpu / floor.cpu);
        }
    }
}
