/*
 * Keeps the time of each successful iteration run as the library reports it, then divides pairs of
 * them once all benchmarks are done; a missed goal is only printed and leaves the exit code at 0.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The usual console table, followed by the ratios between measured
// benchmarks that the performance goals are stated in.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        std::string what;
        std::string measured;
        std::string baseline;
        // Upper limit for measured / baseline: 30 ms against 20 ms prints 1.50.
        double goal;
    };

    explicit RatioReporter(std::vector<Ratio> ratios) : m_ratios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // Aggregates such as the median are left out. The key lacks the benchmark's arguments,
            // so a later repetition or argument overwrites the earlier time. Times are in each
            // benchmark's own unit, so both sides of a ratio need the same one.
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Ratio &ratio : m_ratios) {
            // A benchmark that was filtered out or failed has no time; operator[] would insert 0
            // for it.
            if (!m_times.count(ratio.measured) || !m_times.count(ratio.baseline))
                continue;
            std::printf("%s: %.2f (goal at most %g)\n", ratio.what.c_str(),
                        m_times[ratio.measured] / m_times[ratio.baseline], ratio.goal);
        }
    }

private:
    std::vector<Ratio> m_ratios;
    std::map<std::string, double> m_times;
};

// Runs the registered benchmarks and reports the ratios after them.
inline int runWithRatios(int argc, char **argv, std::vector<RatioReporter::Ratio> ratios)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever is left stops the program before
    // anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
