// The one entry point of the benchmarks executable (every bench/*.cpp registers into it).
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
