#include <benchmark/benchmark.h>

// The one entry point of the benchmarks executable.
BENCHMARK_MAIN();
