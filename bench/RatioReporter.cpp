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
                                                  run.GetAdjustedCPUTime(),
                                                  benchmark::GetTimeUnitString(run.time_unit)};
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
        const auto plain = times_.find(name.substr(0, suffix + kBaselineSuffix.size()));
        if (plain != times_.end() && plain->first != name) {
            std::printf("%s adds %.1f %s to %s (CPU %.1f %s)\n", name.c_str(),
                        floor.real - plain->second.real, floor.unit, plain->first.c_str(),
                        floor.cpu - plain->second.cpu, floor.unit);
        }
    }
}
