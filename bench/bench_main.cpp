#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_report.h"

namespace {
std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
}
}  // namespace

void AddBenchReport(const std::string& text) { Reports().push_back(text); }

// The one entry point of the benchmarks executable: the benchmarks, then the reports they left.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string& r : Reports()) std::fputs(r.c_str(), stdout);
    return 0;
}
