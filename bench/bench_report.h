#pragma once
#include <string>

// Text a benchmark leaves to be printed after all benchmarks ran: tables that do not fit
// Google Benchmark's one line a benchmark.
void AddBenchReport(const std::string& text);
