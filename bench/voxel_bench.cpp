// The voxel landscape: one whole 512x256 frame per iteration over rolling hills, and its
// bilinear colour kernel in both forms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "gfx/wsurface16.h"
#include "voxel/kernels_voxel.h"
#include "voxel/wvoxel.h"

namespace {
// Builds the height, colour and sky maps from fixed functions of x and y once, then hands them to
// the voxel renderer.
struct Land {
    wSurface32 colour{512, 512}, height{512, 512}, sky{512, 512};
    std::unique_ptr<wVoxel> vox = std::make_unique<wVoxel>();
    Land() {
        for (int y = 0; y < 512; y++)
            for (int x = 0; x < 512; x++) {
                const double t = 6.28312 / 512;
                // The terms span 120 plus or minus 90, so h stays in 30..210 and fits the uint8
                // channels; at x = y = 0, h = 120.
                const int h = int(120 + 60 * std::sin(3 * x * t) * std::cos(2 * y * t) + 30 * std::sin(7 * (x + y) * t));
                height.Row(y)[x] = wRGB(uint8_t(h), uint8_t(h), uint8_t(h));
                // Colour follows height: h = 120 gives (60, 120, 135).
                colour.Row(y)[x] = wRGB(uint8_t(h / 2), uint8_t(h), uint8_t(255 - h));
                sky.Row(y)[x] = wRGB(uint8_t(x ^ y), uint8_t(x), 200);
            }
        wPixel32 fog = wRGB(0, 0, 0);
        vox->Init(colour, sky, height, 400, fog);
    }
};

void BM_VoxelFrame(benchmark::State& state) {
    Land land;
    wSurface32 dest(512, 256);
    int f = 0;
    for (auto _ : state) {
        // a repeats every 200 frames; the second and third arguments, in 16.16 fixed point, circle
        // 150 units about 256, so frame 0 passes 406 << 16 and 256 << 16.
        const double a = (f++ % 200) * 0.03;
        land.vox->Run(&dest, 230 << 16, int((256 + 150 * std::cos(a)) * 65536), int((256 + 150 * std::sin(a)) * 65536),
                      0.0f, 0.6f);
        benchmark::DoNotOptimize(dest.bits);
        benchmark::ClobberMemory();
    }
    // One item per frame, so the items rate is frames per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VoxelFrame);

template <bool kRef>
void BM_VoxelBilinearColour(benchmark::State& state) {
    auto vox = std::make_unique<wVoxel>();
    vox->InitCoulMMX();
    uint16_t w[16];
    // Weights come in groups of four: 1000 for i = 0..3, up to 4000 for i = 12..15.
    for (int i = 0; i < 16; i++) w[i] = uint16_t(1000 * (i / 4 + 1));
    wPixel32 p = wRGB(10, 200, 30, 40);
    for (auto _ : state) {
        for (int i = 0; i < 256; i++) {
            // Each result feeds the next call, so the 256 calls form one dependent chain.
            p = kRef ? BilinearColour_ref(w, p, wRGB(1, 2, 3), wRGB(200, 100, 50), wRGB(9, 99, 199))
                     : BilinearColour_sse2(w, p, wRGB(1, 2, 3), wRGB(200, 100, 50), wRGB(9, 99, 199));
        }
        benchmark::DoNotOptimize(p);
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK_TEMPLATE(BM_VoxelBilinearColour, true);
BENCHMARK_TEMPLATE(BM_VoxelBilinearColour, false);
}  // namespace
