// Whole frames of the particle fountain and the balls on a 512x256 frame, in their steady state.
#include <benchmark/benchmark.h>

#include "demo/wbouboule.h"
#include "gfx/particules.h"
#include "gfx/surface8.h"
#include "gfx/wsurface16.h"

namespace {
constexpr int kW = 512, kH = 256;

// A soft dot of size x size, brightest in the middle.
wSurface32 Dot(int size) {
    wSurface32 s(size, size);
    const int c = size / 2;
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            int d2 = (x - c) * (x - c) + (y - c) * (y - c), v = 255 - d2 * 255 / (c * c + 1);
            s.Row(y)[x] = v > 0 ? wRGB(uint8_t(v), uint8_t(v), uint8_t(v)) : wRGB(0, 0, 0);
        }
    return s;
}

// range(0): particles in the pool; range(1): sprite size. Measured after the fountain has run
// for a particle's lifetime; "alive" counts the particles drawn per frame.
void BM_FountainFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    wSurface32 frame(kW, kH), dot = Dot(int(state.range(1)));
    frame.SetColor(wRGB(0, 0, 0));
    wParticulesFontaine f;
    f.Init(count, 2.0f, vector(256, 0, 30), vector(0, 4, 1.5f), &dot, 1, 0.05f, 0.6f);
    vector pos(256, 0, 30), vel(0, 4, 1.5f);
    const int flux = count / 200 + 1;
    float t = 0;
    for (int k = 0; k < 150; k++, t += 0.02f) f.Run(frame, pos, t, flux, vel);
    for (auto _ : state) {
        f.Run(frame, pos, t, flux, vel);
        t += 0.02f;
        benchmark::ClobberMemory();
    }
    int alive = 0;
    for (int i = 0; i < f.NbParticules; i++) alive += f.Particules[i].vie;
    state.counters["alive"] = alive;
}
BENCHMARK(BM_FountainFrame)->Args({500, 8})->Args({2000, 8})->Args({2000, 16});

// range(0): balls; range(1): sprite size.
void BM_BallsFrame(benchmark::State& state) {
    wSurface32 frame(kW, kH);
    frame.SetColor(wRGB(0, 0, 0));
    wSurface8 field(kW, kH);
    wBouboule b;
    b.Init(int(state.range(0)), int(state.range(1)));
    float t = 0;
    for (auto _ : state) {
        b.Run(frame, field, t, 0, 0, wRGB(255, 200, 100), wRGB(50, 100, 255));
        t += 0.02f;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 5);
}
BENCHMARK(BM_BallsFrame)->Args({10, 64})->Args({14, 100})->Args({40, 128});
}  // namespace
