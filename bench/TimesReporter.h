// The console report, keeping each benchmark's real time per iteration by name, so a benchmark
// program can print ratios between its runs at the end. With --benchmark_repetitions the median
// of the repetitions is kept (never the mean, the deviation or the coefficient of variation);
// without, the one run's time.
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace benchchild {

class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") {
                    times[name] = r.GetAdjustedRealTime();
                    medians_[name] = true;
                }
                continue;
            }
            if (!medians_[name]) times[name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;

private:
    std::map<std::string, bool> medians_;
};

}  // namespace benchchild
