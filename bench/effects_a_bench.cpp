// Per-frame cost of the tunnel, turtle and filament engines on a 512x256 frame, with generated
// 256x256 textures and sprites.
#include <benchmark/benchmark.h>

#include <cmath>

#include "gfx/effettortue.h"
#include "gfx/filament.h"
#include "gfx/tunnel.h"
#include "gfx/wsurface16.h"

namespace {
constexpr int kW = 512, kH = 256;

wSurface32 Pattern(int w, int h) {
    wSurface32 s(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) s.Row(y)[x] = wRGB(uint8_t(x ^ y), uint8_t(x * 3), uint8_t(y * 5), 255);
    return s;
}

wSurface32 Glow(int n) {
    wSurface32 s(n, n);
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            double d = std::hypot(x - n / 2.0, y - n / 2.0) / (n / 2.0);
            uint8_t k = uint8_t(d >= 1.0 ? 0 : 255 * (1.0 - d));
            s.Row(y)[x] = wRGB(k, k, k, 0);
        }
    return s;
}

void Frames(benchmark::State& st) { st.SetItemsProcessed(st.iterations() * long(kW) * kH); }

// Arg: the grid's cell size (8 or 16).
void BM_Tunnel(benchmark::State& st) {
    wSurface32 tex = Pattern(256, 256), frame(kW, kH);
    wTunnel t;
    t.Init(&tex, char(st.range(0)));
    float z = 0;
    for (auto _ : st) {
        t.Run(&frame, 0, 1.0f, 3, 5, z, z * 4);
        z += 1.0f;
        benchmark::ClobberMemory();
    }
    Frames(st);
}
BENCHMARK(BM_Tunnel)->Arg(16)->Arg(8);

// Args: branches, depth (wnb^rec sprites of 16x16 a frame; one branch: a walk that deep to one).
void BM_Turtle(benchmark::State& st) {
    wSurface32 glow = Glow(16), frame(kW, kH);
    frame.SetColor(wRGB(0, 0, 0, 0));
    float time = 0;
    for (auto _ : st) {
        wEffetTortue e;
        e.Run(frame, glow, time, 248, 120, 0.9f, int(st.range(0)), 0.55f, 0.45f, int(st.range(1)));
        time += 0.02f;
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(st.iterations() * long(std::pow(st.range(0), st.range(1))));
}
BENCHMARK(BM_Turtle)->Args({5, 3})->Args({6, 4})->Args({2, 14})->Args({1, 4096});

// Arg: 0 three strands, 1 with the tube.
void BM_Filament(benchmark::State& st) {
    wSurface32 fil = Pattern(kW, 32), tube = Pattern(kW, 64), frame(kW, kH);
    frame.SetColor(wRGB(0, 0, 0, 0));
    wFilament f;
    float time = 0;
    for (auto _ : st) {
        if (st.range(0))
            f.Run(&frame, &tube, &fil, time);
        else
            f.Run(&frame, &fil, time);
        time += 0.02f;
        benchmark::ClobberMemory();
    }
    Frames(st);
}
BENCHMARK(BM_Filament)->Arg(0)->Arg(1);
}  // namespace
