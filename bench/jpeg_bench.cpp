// The slowest script line there is: a JPEG as large as a surface may be (16384x16384), baseline
// and progressive, read from its own file and from the packed file. Each load takes a gigabyte
// for the surface, and a progressive one some 800 MB more for its coefficients.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "gfx/pixelpool.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/image_files.h"
#include "support/temp_dir.h"
#include "utils/datafile.h"
#include "utils/datafile_writer.h"

namespace {

const int kSide = 16384;   // kMaxPixels, in a square

// A photograph's worth of detail: gradients, edges and a little noise in every channel.
std::vector<uint8_t> PhotoLike(int w, int h) {
    std::vector<uint8_t> s(size_t(w) * size_t(h) * 3);
    uint32_t seed = 1;
    size_t i = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            seed = seed * 214013u + 2531011u;
            s[i++] = uint8_t(x / 64 * 5 + y / 32 + ((seed >> 16) & 15));
            s[i++] = uint8_t((y / 8) ^ (x / 16));
            s[i++] = uint8_t((x + y) / 4);
        }
    return s;
}

// The two files, written once to a folder of their own, each on its own and into a pack between
// two other entries. Named by full path, so the working folder stays as it is.
struct LargestJpegs {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quenmara-jpeg-" + std::to_string(getpid()));
    LargestJpegs() {
        std::vector<DataFileEntry> entries{{"before.txt", std::vector<uint8_t>(1000, 'b'), false}};
        const std::vector<uint8_t> samples = PhotoLike(kSide, kSide);
        for (bool progressive : {false, true}) {
            JpegCoding coding;
            coding.progressive = progressive;
            const std::vector<uint8_t> jpeg = MakeJpeg(kSide, kSide, samples, false, coding);
            WriteFile(Path(progressive), jpeg);
            entries.push_back({Path(progressive), jpeg, true});
        }
        entries.push_back({"after.txt", std::vector<uint8_t>(1000, 'a'), false});
        WriteFile(Pack(), BuildDataFile(entries));
    }
    ~LargestJpegs() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Path(bool progressive) const { return (dir / (progressive ? "progressive.jpg" : "baseline.jpg")).string(); }
    std::string Pack() const { return (dir / "data.wdt").string(); }
};

// state.range(0): progressive; range(1): from the packed file.
void BM_JpegLargest(benchmark::State& state) {
    static LargestJpegs files;
    const bool progressive = state.range(0) != 0, packed = state.range(1) != 0;
    wDataFile df;
    if (packed) df.Init(files.Pack().c_str());
    for (auto _ : state) {
        pixelpool::Scope scope;   // frees the surface after each load
        wSurface32 s;
        s.LoadJpg(df, files.Path(progressive).c_str());
        benchmark::DoNotOptimize(s.bits);
    }
    state.SetLabel(std::string(progressive ? "progressive" : "baseline") + (packed ? ", packed" : ", disk"));
}
BENCHMARK(BM_JpegLargest)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// A file crafted to take minutes: a flat 4096x4096 progressive image whose last scan (the
// luma's last refinement, the costliest a block) is repeated 2000 times, 165 KB in all. Read
// through, it took 26 s; the reader refuses it once its scans pass the work its size allows.
void BM_JpegRepeatedScan(benchmark::State& state) {
    static const struct File {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("quenmara-jpeg-scans-" + std::to_string(getpid()) + ".jpg");
        File() {
            const int side = 4096;
            std::vector<uint8_t> flat(size_t(side) * side * 3, 120);
            JpegCoding coding;
            coding.progressive = true;
            const std::vector<uint8_t> jpeg = MakeJpeg(side, side, flat, false, coding);
            WriteFile(path.string(), RepeatingScan(jpeg, JpegScans(jpeg).size() - 1, 2000));
        }
        ~File() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    } file;
    CatchFatal fatal;
    wDataFile df;
    for (auto _ : state) {
        pixelpool::Scope scope;
        wSurface32 s;
        // Its fatal message goes to standard error each time.
        if (FatalOf([&] { s.LoadJpg(df, file.path.c_str()); }).caption.empty()) state.SkipWithError("the file was read");
    }
}
BENCHMARK(BM_JpegRepeatedScan)->Unit(benchmark::kMillisecond);

}
