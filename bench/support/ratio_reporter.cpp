// Collecting the runs' times and printing ratios of them.
#include "bench/support/ratio_reporter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace tutu::bench {

namespace {

// Passes each batch of runs on to the console table and files its times by name and argument,
// handing the whole table to the summary only at Finalize, after the last batch.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Coloured on a terminal only, so a saved run reads as plain text.
  explicit RatioReporter(const std::function<void(const TimesTable&)>& summary)
      : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular), summary_(summary) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;  // means and medians: ours
      // try_emplace leaves an entry already there untouched and tells whether this is the first
      // run of the pair.
      auto [at, first] = times_[run.run_name.function_name].try_emplace(run.run_name.args);
      const Times now{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
      // The first run is stored as it is, since the minimum with a fresh entry's zeros would stay
      // 0. Later runs lower each time on its own: 5 real and 4 cpu, then 6 and 3, leave 5 and 3.
      at->second = first ? now : Times{std::min(at->second.real, now.real), std::min(at->second.cpu, now.cpu)};
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    summary_(times_);
  }

 private:
  std::function<void(const TimesTable&)> summary_;
  TimesTable times_;
};

}  // namespace

void printRatios(const TimesTable& times, const std::string& a, const std::string& b, const std::string& what) {
  const auto top = times.find(a), bottom = times.find(b);
  if (top == times.end() || bottom == times.end()) return;
  for (const auto& [args, t] : top->second) {
    const auto under = bottom->second.find(args);
    // Arguments only one side ran are left out, and a zero time is never divided by.
    if (under == bottom->second.end() || under->second.real <= 0 || under->second.cpu <= 0) continue;
    std::printf("%s%s%s: %.3f (processor time %.3f)\n", what.c_str(), args.empty() ? "" : " ", args.c_str(),
                t.real / under->second.real, t.cpu / under->second.cpu);
  }
}

int runBenchmarks(int argc, char** argv, const std::function<void(const TimesTable&)>& summary) {
  // Initialize takes the library's own flags out of argv, so whatever is left counts as
  // unrecognized.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(summary);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace tutu::bench
