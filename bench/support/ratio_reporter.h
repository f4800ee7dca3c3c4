// Benchmarks timed against each other: the console's usual table, then the ratios a bench
// asks for once every run is in. Of repeated runs the fastest counts, as a loaded machine only
// ever adds time.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tutu::bench {

struct Times {
  double real = 0, cpu = 0;  // per iteration, in the benchmark's unit
};
// Arguments in the order of their numbers: 50 before 100.
struct ByNumber {
  bool operator()(const std::string& a, const std::string& b) const {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  }
};
// Benchmark name (without its argument) -> argument ("" when none) -> fastest times.
using TimesTable = std::map<std::string, std::map<std::string, Times, ByNumber>>;

// `a`'s times over `b`'s for every argument both ran with, a line each:
// "WHAT ARG: WALL (processor time CPU)".
void printRatios(const TimesTable& times, const std::string& a, const std::string& b, const std::string& what);

// Runs the benchmarks the command line names, then `summary` with their times.
int runBenchmarks(int argc, char** argv, const std::function<void(const TimesTable&)>& summary);

}  // namespace tutu::bench
