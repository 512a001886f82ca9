// Triangles per second through the drawers: flat, additive flat, textured, additive textured
// and two-texture fills of pre-projected triangles with legs of 4 to 256 pixels on a 512x256
// frame, both windings.
#include <benchmark/benchmark.h>

#include <vector>

#include "3d2/w3dgeneral.h"
#include "gfx/wsurface16.h"

namespace {
// Holds the frame, a 256x256 texture and 4096 pre-projected triangles of one leg length, all built
// once in the constructor so that the timed loop only draws.
struct Batch {
    static constexpr int kCount = 4096;
    wSurface32 frame{512, 256};
    wSurface32 tex{256, 256};
    std::vector<w3dPointPoly> pts;
    std::vector<w3dPolygon> polys;
    long pixels = 0;

    explicit Batch(int leg) : pts(kCount * 3), polys(kCount) {
        for (int y = 0; y < 256; y++)
            for (int x = 0; x < 256; x++) tex.Row(y)[x] = wPixel32{uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255};
        for (int y = 0; y < 256; y++)
            for (int x = 0; x < 512; x++) frame.Row(y)[x] = wPixel32{10, 20, 30, 0};
        uint32_t s = 1;
        // next returns the upper 16 bits of the state, 0 to 65535; the fixed seed gives the same
        // batch on every run.
        auto next = [&s] { return (s = s * 214013u + 2531011u) >> 16; };
        // Each corner keeps x + leg inside the 512 columns: for leg = 64, x lies in 0..447 and y
        // in 0..191.
        for (int i = 0; i < kCount; i++) {
            // Legs as long as the frame is high start at row 0 and are clipped at the bottom.
            const int x = int(next() % unsigned(512 - leg)), y = leg < 256 ? int(next() % unsigned(256 - leg)) : 0;
            const bool side = i & 1;
            const int xs[3] = {x, x + leg, x}, ys[3] = {y, y + (side ? 0 : leg), y + (side ? leg : 0)};
            for (int k = 0; k < 3; k++) {
                w3dPointPoly& p = pts[i * 3 + k];
                // Screen positions are 16.16 fixed point, the pixel shifted left 16 plus a random
                // fraction below one pixel, so x = 10 gives sx between 655360 and 720895.
                p.sx = (xs[k] << 16) + int(next());
                p.sy = (ys[k] << 16) + int(next());
                p.tpos = vector(0, 0, 4);
                polys[i].p[k] = &p;
            }
            polys[i].side = side;
            polys[i].color = wPixel32{uint8_t(i), 40, 90, 255};
            const int u[3] = {0, 1 << 24, 0}, v[3] = {0, 0, 1 << 24};
            for (int k = 0; k < 3; k++) polys[i].tex1u[k] = polys[i].tex2u[k] = u[k], polys[i].tex1v[k] = polys[i].tex2v[k] = v[k];
        }
        // The Draw calls take no target, so the frame they fill is set through the shared info3d
        // state; a later Batch repoints it.
        info3d.dest = &frame;
        info3d.bits = frame.bits;
        info3d.width = 512;
        info3d.height = 256;
        info3d.pitch = 512;
        // An estimate of the pixels covered, for the pix/s counter: leg = 16 gives 4096 * 16 * 15
        // / 2 = 491520.
        pixels = long(kCount) * leg * (leg - 1) / 2;
    }
};

template <int Mode>
void BM_Triangles(benchmark::State& state) {
    Batch b(int(state.range(0)));
    for (auto _ : state) {
        for (w3dPolygon& t : b.polys) {
            // Mode is a template constant, so each instantiation keeps one branch; any Mode above
            // 3 takes the two-texture drawer.
            switch (Mode) {
                case 0: t.DrawFlat(); break;
                case 1: t.DrawFlatAdds(); break;
                case 2: t.DrawTexture(&b.tex); break;
                case 3: t.DrawTextureAdds(&b.tex); break;
                default: t.DrawMultiTextureAddsAdds(&b.tex, &b.tex); break;
            }
        }
        benchmark::DoNotOptimize(b.frame.bits);
        benchmark::ClobberMemory();
    }
    // kIsRate divides these totals by the run's time, giving triangles and pixels per second.
    state.counters["tri/s"] = benchmark::Counter(double(state.iterations()) * Batch::kCount, benchmark::Counter::kIsRate);
    state.counters["pix/s"] = benchmark::Counter(double(state.iterations()) * double(b.pixels), benchmark::Counter::kIsRate);
}
}  // namespace

BENCHMARK_TEMPLATE(BM_Triangles, 0)->Name("Raster/Flat")->Arg(4)->Arg(16)->Arg(64)->Arg(256);
BENCHMARK_TEMPLATE(BM_Triangles, 1)->Name("Raster/FlatAdds")->Arg(4)->Arg(16)->Arg(64)->Arg(256);
BENCHMARK_TEMPLATE(BM_Triangles, 2)->Name("Raster/Texture")->Arg(4)->Arg(16)->Arg(64)->Arg(256);
BENCHMARK_TEMPLATE(BM_Triangles, 3)->Name("Raster/TextureAdds")->Arg(4)->Arg(16)->Arg(64)->Arg(256);
BENCHMARK_TEMPLATE(BM_Triangles, 4)->Name("Raster/MultiTextureAddsAdds")->Arg(4)->Arg(16)->Arg(64)->Arg(256);
