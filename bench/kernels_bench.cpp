// Full-frame kernels on 512x256 (cache-resident) and 4096x4096 surfaces, against memset,
// memcpy and pixman's ADD and OVER on the same memory. Each benchmark reports bytes/s of
// destination pixels and, where a baseline exists, "vs_<baseline>": baseline time / our time,
// measured in this process (1 or more means at least as fast as the baseline).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gfx/surface8.h"
#include "gfx/transparence.h"
#include "gfx/wsurface16.h"

#if __has_include(<pixman.h>)
#include <pixman.h>
// Defined only when the pixman header is found; it gates the pixman baselines and the three pixman
// benchmarks, so without it the "vs_pixman_*" counters are never set.
#define HAVE_PIXMAN 1
#endif

namespace {
// Destination, source and an 8-bit plane of one size, filled from one linear congruential sequence
// seeded 12345, so every run sees the same bytes; the source takes the state times a second
// constant so it differs from the destination, and the 8-bit plane takes bits 13 to 20 of the
// state.
struct Frame {
    wSurface32 dst, src;
    wSurface8 lut;
    Frame(int w, int h) : dst(w, h), src(w, h), lut(w, h) {
        uint32_t s = 12345;
        for (long i = 0; i < long(w) * h; i++) {
            s = s * 1664525u + 1013904223u;
            dst.bits[i] = wPixel32::FromWord(s);
            src.bits[i] = wPixel32::FromWord(s * 2654435761u);
            lut.data[i] = uint8_t(s >> 13);
        }
    }
};

// One Frame per size, built on first request and never freed, so a size's benchmarks and baselines
// all work on the same memory; at 4096x4096 that is 64 MB for each 32-bit surface and 16 MB for
// the 8-bit plane.
Frame& FrameOf(int w, int h) {
    static std::map<std::pair<int, int>, Frame*> frames;
    Frame*& f = frames[{w, h}];
    if (!f) f = new Frame(w, h);
    return *f;
}

// Seconds per call of a baseline, best of several timed batches.
double SecondsPerCall(const std::function<void()>& op) {
    // One untimed call first, so page faults and cold caches of a first touch stay out of every
    // batch.
    op();
    double best = 1e30;
    // Seven batches, each repeating the call until at least 20 ms have passed; the fastest batch's
    // time per call is kept (400 calls in 0.021 s give 52.5 µs), so batches slowed by other work
    // never set the result.
    for (int batch = 0; batch < 7; batch++) {
        int calls = 0;
        auto t0 = std::chrono::steady_clock::now();
        double elapsed = 0;
        do {
            op();
            calls++;
            elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        } while (elapsed < 0.02);
        best = std::min(best, elapsed / calls);
    }
    return best;
}

#ifdef HAVE_PIXMAN
// Wraps the caller's pixel memory as a pixman image; the stride is in bytes.
pixman_image_t* Image(pixman_format_code_t format, int w, int h, void* bits, int stride) {
    return pixman_image_create_bits(format, w, h, static_cast<uint32_t*>(bits), stride);
}

// Composites the whole source onto the whole destination in place, with the 8-bit plane as an a8
// mask when asked; the images are made and released on every call, so their setup counts in the
// pixman time.
void Pixman(pixman_op_t op, Frame& f, bool mask) {
    int w = f.dst.width, h = f.dst.height;
    pixman_image_t* d = Image(PIXMAN_a8r8g8b8, w, h, f.dst.bits, w * 4);
    pixman_image_t* s = Image(PIXMAN_a8r8g8b8, w, h, f.src.bits, w * 4);
    pixman_image_t* m = nullptr;
    // An a8 mask's rows are padded to four bytes; our widths already are.
    if (mask) m = Image(PIXMAN_a8, w, h, f.lut.data, w);
    pixman_image_composite32(op, s, m, d, 0, 0, 0, 0, 0, 0, w, h);
    pixman_image_unref(d);
    pixman_image_unref(s);
    if (m) pixman_image_unref(m);
}
#endif

// The baselines, timed once per size.
double Baseline(const std::string& name, int w, int h) {
    // Keyed by name and size, such as "memcpy512x256". An unknown name, or a pixman name built
    // without pixman, stores 0, which Run takes as no baseline.
    static std::map<std::string, double> cache;
    std::string key = name + std::to_string(w) + "x" + std::to_string(h);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Frame& f = FrameOf(w, h);
    size_t bytes = size_t(w) * h * 4;
    double t = 0;
    if (name == "memset") t = SecondsPerCall([&] { std::memset(f.dst.bits, 0x5A, bytes); benchmark::ClobberMemory(); });
    if (name == "memcpy") t = SecondsPerCall([&] { std::memcpy(f.dst.bits, f.src.bits, bytes); benchmark::ClobberMemory(); });
#ifdef HAVE_PIXMAN
    if (name == "pixman_add") t = SecondsPerCall([&] { Pixman(PIXMAN_OP_ADD, f, false); });
    if (name == "pixman_over") t = SecondsPerCall([&] { Pixman(PIXMAN_OP_OVER, f, false); });
    if (name == "pixman_over_a8") t = SecondsPerCall([&] { Pixman(PIXMAN_OP_OVER, f, true); });
#endif
    cache[key] = t;
    return t;
}

// Times only the operation with the steady clock around each call, apart from the framework's own
// timing, so "ours" is the mean seconds per iteration that each baseline is divided by. Bytes
// processed count 4 bytes per destination pixel.
void Run(benchmark::State& state, const std::vector<const char*>& baselines,
         const std::function<void(Frame&)>& op) {
    const int w = int(state.range(0)), h = int(state.range(1));
    Frame& f = FrameOf(w, h);
    std::vector<double> base;
    // Baselines are timed here before the loop, once per size, so the first benchmark of a size
    // pays for them outside its measurement.
    for (const char* b : baselines) base.push_back(Baseline(b, w, h));
    double spent = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        op(f);
        benchmark::ClobberMemory();
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * w * h * 4);
    double ours = spent / double(state.iterations());
    // A ratio is set only for baselines that were measured; with no pixman, "vs_pixman_*" is left
    // out instead of showing a ratio of 0.
    for (size_t i = 0; i < baselines.size(); i++)
        if (base[i] > 0) state.counters[std::string("vs_") + baselines[i]] = base[i] / ours;
}

// Width and height go in as the two arguments that Run reads as range(0) and range(1).
void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({512, 256})->Args({4096, 4096})->Unit(benchmark::kMicrosecond);
}

void BM_memset(benchmark::State& s) {
    Run(s, {}, [](Frame& f) { std::memset(f.dst.bits, 0x5A, size_t(f.dst.width) * f.dst.height * 4); });
}
void BM_memcpy(benchmark::State& s) {
    Run(s, {}, [](Frame& f) { std::memcpy(f.dst.bits, f.src.bits, size_t(f.dst.width) * f.dst.height * 4); });
}
void BM_SetColor(benchmark::State& s) {
    // Fills the destination with one colour, against memset of the same bytes.
    Run(s, {"memset"}, [](Frame& f) { f.dst.SetColor(wPixel32{1, 2, 3, 4}); });
}
void BM_Copy(benchmark::State& s) {
    Run(s, {"memcpy"}, [](Frame& f) { f.dst.Copy(f.src, 0, 0); });
}
void BM_CopyAdds(benchmark::State& s) {
    Run(s, {"memcpy", "pixman_add"}, [](Frame& f) { f.dst.CopyAdds(f.src, 0, 0); });
}
void BM_prod(benchmark::State& s) {
    Run(s, {"memcpy", "pixman_over"}, [](Frame& f) { f.dst.prod(f.src, 0, 0); });
}
void BM_CopyTransparence(benchmark::State& s) {
    Run(s, {"memcpy", "pixman_over"}, [](Frame& f) { f.dst.CopyTransparence(f.src, &transparence, 100, 0, 0); });
}
void BM_CopyTransparenceAdss(benchmark::State& s) {
    Run(s, {"memcpy", "pixman_over"}, [](Frame& f) { f.dst.CopyTransparenceAdss(f.src, &transparence, 100, 0, 0); });
}
void BM_CopyTransparenceFromSurface8(benchmark::State& s) {
    Run(s, {"memcpy", "pixman_over_a8"},
        [](Frame& f) { f.dst.CopyTransparenceFromSurface8(f.src, f.lut, &transparence, 0, 0); });
}
void BM_CopySpriteFromSurface8(benchmark::State& s) {
    Run(s, {"memcpy", "pixman_over_a8"},
        [](Frame& f) { f.dst.CopySpriteFromSurface8(f.src, f.lut, &transparence, 128, 0, 0); });
}
void BM_RectangleAdds(benchmark::State& s) {
    Run(s, {"memcpy"}, [](Frame& f) { f.dst.RectangleAdds(0, 0, f.dst.width, f.dst.height, wPixel32{1, 1, 1, 1}); });
}
// Light trails along the rows, in place (every row's trail is a chain from pixel to pixel).
void BM_TraineeAdds(benchmark::State& s) {
    Run(s, {"memcpy"}, [](Frame& f) { f.dst.TraineeAdds(3); });
}
void BM_TraineeOr(benchmark::State& s) {
    Run(s, {"memcpy"}, [](Frame& f) { f.dst.TraineeOr(3); });
}
#ifdef HAVE_PIXMAN
void BM_pixman_add(benchmark::State& s) {
    Run(s, {}, [](Frame& f) { Pixman(PIXMAN_OP_ADD, f, false); });
}
void BM_pixman_over(benchmark::State& s) {
    Run(s, {}, [](Frame& f) { Pixman(PIXMAN_OP_OVER, f, false); });
}
void BM_pixman_over_a8(benchmark::State& s) {
    Run(s, {}, [](Frame& f) { Pixman(PIXMAN_OP_OVER, f, true); });
}
// Pixman measured on its own, with no baseline of its own, at both sizes.
BENCHMARK(BM_pixman_add)->Apply(Sizes);
BENCHMARK(BM_pixman_over)->Apply(Sizes);
BENCHMARK(BM_pixman_over_a8)->Apply(Sizes);
#endif
}  // namespace

// Every kernel and its reference runs at both sizes of Sizes.
BENCHMARK(BM_memset)->Apply(Sizes);
BENCHMARK(BM_memcpy)->Apply(Sizes);
BENCHMARK(BM_SetColor)->Apply(Sizes);
BENCHMARK(BM_Copy)->Apply(Sizes);
BENCHMARK(BM_CopyAdds)->Apply(Sizes);
BENCHMARK(BM_prod)->Apply(Sizes);
BENCHMARK(BM_CopyTransparence)->Apply(Sizes);
BENCHMARK(BM_CopyTransparenceAdss)->Apply(Sizes);
BENCHMARK(BM_CopyTransparenceFromSurface8)->Apply(Sizes);
BENCHMARK(BM_CopySpriteFromSurface8)->Apply(Sizes);
BENCHMARK(BM_RectangleAdds)->Apply(Sizes);
BENCHMARK(BM_TraineeAdds)->Apply(Sizes);
BENCHMARK(BM_TraineeOr)->Apply(Sizes);
