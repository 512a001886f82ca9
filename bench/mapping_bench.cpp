// Grid mapping, blurs, radial blur and the scaled copy on a 512x256 frame, with the SSE2 row
// kernels measured against their scalar references on the same data.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "gfx/grid.h"
#include "gfx/gridmap_rows.h"
#include "gfx/radial.h"
#include "gfx/radialblur_rows.h"
#include "gfx/wsurface16.h"

namespace {
constexpr int kW = 512, kH = 256;

// Advances the generator state in place and returns the new state.
uint32_t Next(uint32_t& s) { return s = s * 1664525u + 1013904223u; }

// The seed is taken by value, so one seed always gives the same surface.
void Randomize(wSurface32& s, uint32_t seed) {
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++) s.Row(y)[x] = wPixel32::FromWord(Next(seed));
}

// Both grids are twirled alike, with cells of 16 and 8; each grid point has a light value k*37 mod
// 256, such as 3 for k = 7.
struct Scene {
    wSurface32 frame{kW, kH}, texture{256, 256};
    wGrid grid16, grid8;
    std::vector<int> light16, light8;
    Scene() {
        Randomize(texture, 1);
        Randomize(frame, 2);
        grid16.Init(16);
        grid8.Init(8);
        grid16.Twirl(3.0f);
        grid8.Twirl(3.0f);
        light16.assign(grid16.Count(), 0);
        light8.assign(grid8.Count(), 0);
        for (size_t k = 0; k < light16.size(); k++) light16[k] = int(k * 37 % 256);
        for (size_t k = 0; k < light8.size(); k++) light8[k] = int(k * 37 % 256);
    }
};

// One Scene, built on first use; the benchmarks write into its frame, so what one leaves there is
// what the next one starts from.
Scene& TheScene() {
    static Scene s;
    return s;
}

// Items are the pixels written per iteration.
void Pixels(benchmark::State& st, long perIteration) {
    st.SetItemsProcessed(st.iterations() * perIteration);
}

void BM_Poser16(benchmark::State& st) {
    Scene& s = TheScene();
    for (auto _ : st) s.frame.Poser(s.texture, &s.grid16);
    Pixels(st, kW * kH);
}
void BM_Poser8(benchmark::State& st) {
    Scene& s = TheScene();
    for (auto _ : st) s.frame.Poser(s.texture, &s.grid8);
    Pixels(st, kW * kH);
}
void BM_Poser16Intensite(benchmark::State& st) {
    Scene& s = TheScene();
    for (auto _ : st) s.frame.Poser(s.texture, &s.grid16, s.light16.data());
    Pixels(st, kW * kH);
}
void BM_Poser8Intensite(benchmark::State& st) {
    Scene& s = TheScene();
    for (auto _ : st) s.frame.Poser(s.texture, &s.grid8, s.light8.data());
    Pixels(st, kW * kH);
}

// A frame's worth of intensity rows (256 rows of 512 pixels, a twirl-like step) per kernel.
using IntensityRow = void (*)(wPixel32*, int, GridTexture, uint32_t, uint32_t, uint32_t, uint32_t,
                              int32_t, int32_t);
// The kernel is a template argument, so the reference and SSE2 versions run the same 256 rows with
// the same arguments, which change with the row number. The memory clobber comes once, after the
// loop.
template <IntensityRow Kernel>
void BM_IntensityRows(benchmark::State& st) {
    Scene& s = TheScene();
    GridTexture t = MakeGridTexture(s.texture.bits, 256, 256, s.texture.pitch, 255, 65280);
    for (auto _ : st)
        for (int y = 0; y < kH; y++)
            Kernel(s.frame.Row(y), kW, t, uint32_t(y * 300), uint32_t(y * 256), 517, 131, 200, -1);
    benchmark::ClobberMemory();
    Pixels(st, kW * kH);
}

// The argument is passed as blurh's fourth parameter; 1000000 is far beyond the frame's 512-pixel
// width.
void BM_Blurh(benchmark::State& st) {
    Scene& s = TheScene();
    wSurface32 out(kW, kH);
    for (auto _ : st) out.blurh(&s.frame, 0, 0, int(st.range(0)), wRGB(0, 0, 0));
    Pixels(st, kW * kH);
}

// The radial tables are built once, outside the timed loop.
void BM_Radiall(benchmark::State& st) {
    Scene& s = TheScene();
    wRadial r(kW, kH, 0.3f, 0.3f, 1.0f, 0.1f, 0.0f);
    for (auto _ : st) s.frame.radiall(&r, 200, 100);
    Pixels(st, kW * kH);
}

using RadialRowFn = void (*)(wPixel32*, const wPixel32*, int, const uint8_t*, const wRadial::ptt*, int);
template <RadialRowFn Kernel>
void BM_RadialRows(benchmark::State& st) {
    Scene& s = TheScene();
    wRadial r(kW, kH, 0.3f, 0.3f, 1.0f, 0.1f, 0.0f);
    // Each row reads the row above it, so rows start at 1 and columns start at 1 with kW-1 pixels
    // each: 511 by 255 pixels an iteration.
    for (auto _ : st)
        for (int y = 1; y < kH; y++) Kernel(s.frame.Row(y) + 1, s.frame.Row(y - 1) + 1, +1, r.map + y * kW, r.weights, kW - 1);
    Pixels(st, long(kW - 1) * (kH - 1));
}

using RadialRowPairFn = void (*)(wPixel32*, wPixel32*, const wPixel32*, int, const uint8_t*, const uint8_t*,
                                 const wRadial::ptt*, int);
template <RadialRowPairFn Kernel>
void BM_RadialRowPairs(benchmark::State& st) {
    Scene& s = TheScene();
    wRadial r(kW, kH, 0.3f, 0.3f, 1.0f, 0.1f, 0.0f);
    // Row pairs y and y+1 with the row above y, y going 1, 3 and on to 253: 127 pairs, 254 rows,
    // hence kH-2.
    for (auto _ : st)
        for (int y = 1; y + 1 < kH; y += 2)
            Kernel(s.frame.Row(y) + 1, s.frame.Row(y + 1) + 1, s.frame.Row(y - 1) + 1, +1, r.map + y * kW,
                   r.map + (y + 1) * kW, r.weights, kW - 1);
    Pixels(st, long(kW - 1) * (kH - 2));
}

// The argument is a percentage: 100 gives zoom 1.0, 200 gives 2.0. The pixel count is clipped to
// the frame, so 256x256 at 100 and the whole 512x256 at 200.
void BM_CopyEtire(benchmark::State& st) {
    Scene& s = TheScene();
    float zoom = float(st.range(0)) / 100.0f;
    for (auto _ : st) s.frame.CopyEtire(s.texture, zoom, zoom, 256, 128);
    Pixels(st, long(std::min(256 * zoom, float(kW))) * long(std::min(256 * zoom, float(kH))));
}
}  // namespace

BENCHMARK(BM_Poser16);
BENCHMARK(BM_Poser8);
BENCHMARK(BM_Poser16Intensite);
BENCHMARK(BM_Poser8Intensite);
// Each row kernel runs as reference and SSE2 on the same scene.
BENCHMARK_TEMPLATE(BM_IntensityRows, MapRowIntensite_ref);
BENCHMARK_TEMPLATE(BM_IntensityRows, MapRowIntensite_sse2);
BENCHMARK_TEMPLATE(BM_IntensityRows, MapRow16Intensite_ref);
BENCHMARK_TEMPLATE(BM_IntensityRows, MapRow16Intensite_sse2);
BENCHMARK(BM_Blurh)->Arg(1)->Arg(4)->Arg(32)->Arg(1000000);
BENCHMARK(BM_Radiall);
BENCHMARK_TEMPLATE(BM_RadialRows, RadialRow_ref);
BENCHMARK_TEMPLATE(BM_RadialRows, RadialRow_sse2);
BENCHMARK_TEMPLATE(BM_RadialRowPairs, RadialRowPair_ref);
BENCHMARK_TEMPLATE(BM_RadialRowPairs, RadialRowPair_sse2);
BENCHMARK(BM_CopyEtire)->Arg(100)->Arg(200);
