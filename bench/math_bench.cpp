// The math library's per-frame and per-vertex work: formula evaluation, matrix composition,
// the table square root against the library's, spline evaluation, the float-to-int conversion.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "math/bezier/splinebezier.h"
#include "math/equ.h"
#include "math/fastsqrt.h"
#include "math/matrice.h"
#include "utils/ftoi.h"

static void BM_EquationCalcule(benchmark::State& state) {
    wEquation e;
    // Initialised once, outside the timed loop, so only Calcule is measured. Read as postfix, at t
    // = 0 the formula gives sin(0) * 128 + 128 = 128 plus cos(0) * 20 = 20, so 148.
    e.Init("t 0.5 * sin 128 * 128 + t 3 * cos 20 * +");
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.Calcule(t));
        // A new time each call keeps the result from being one repeated value; handing it to
        // DoNotOptimize keeps the call from being dropped.
        t += 0.001f;
    }
}
BENCHMARK(BM_EquationCalcule);

static void BM_MatriceConcat(benchmark::State& state) {
    matrice a, b, c;
    // Both matrices are built before the loop, so the timing covers Concat alone.
    a.lwcalcule(vect(0.3f, 0.7f, 1.1f), vect(5, 6, 7), vect(1, 2, 3));
    b.lwcalcule(vect(-0.2f, 0.1f, 2.1f), vect(1, 2, 3), vect(1, 1, 1));
    for (auto _ : state) {
        c.Concat(a, b);
        benchmark::DoNotOptimize(c.m);
    }
}
BENCHMARK(BM_MatriceConcat);

static void BM_FastSqrt(benchmark::State& state) {
    float sum = 0;
    for (auto _ : state) {
        // The same 1024 inputs as BM_StdSqrt, and SetItemsProcessed counts each one, so the two
        // rates compare call for call.
        for (int n = 1; n <= 1024; n++) sum += fastsqrt(static_cast<float>(n));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_FastSqrt);

static void BM_StdSqrt(benchmark::State& state) {
    float sum = 0;
    for (auto _ : state) {
        for (int n = 1; n <= 1024; n++) sum += std::sqrt(static_cast<float>(n));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_StdSqrt);

static void BM_SplineCalcule(benchmark::State& state) {
    wSplineBezier s;
    for (int k = 0; k < 16; k++) {
        char line[64];
        // Each key line holds seven fields; for k = 2 it reads 2:20:6:24:6:16:6:, so the 16 lines
        // have first fields 0 to 15.
        std::snprintf(line, sizeof line, "%d:%d:%d:%d:%d:%d:%d:", k, k * 10, k * 3, k * 10 + 4, k * 3,
                      k * 10 - 4, k * 3);
        s.ReadSplineLine(line);
    }
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.CalculSplineBezier(t));
        // Steps of 0.01 wrap to 0 once t passes 15, keeping t within the range of the keys' first
        // fields.
        t = t > 15.0f ? 0.0f : t + 0.01f;
    }
}
BENCHMARK(BM_SplineCalcule);

// The conversion every engine makes per vertex, edge and pixel, against its portable definition:
// 1024 values in and around the int range.
template <int32_t (*Convert)(double)>
static void BM_FtoI(benchmark::State& state) {
    double v[1024];
    // For i = 0 this is -2150400000, just below the int32 minimum; for i = 1023 it is about
    // 2146200378.5, just inside.
    for (int i = 0; i < 1024; i++) v[i] = (i - 512) * 4.2e6 + i * 0.37;
    for (auto _ : state) {
        int32_t sum = 0;
        for (double x : v) sum += Convert(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK_TEMPLATE(BM_FtoI, FtoI_ref);
BENCHMARK_TEMPLATE(BM_FtoI, FtoI);
