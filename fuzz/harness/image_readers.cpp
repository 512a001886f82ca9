// The JPEG reader (from disk and from a raw entry of the packed file) and the bitmap reader.
#include <cstdlib>
#include <vector>

#include "../readers.h"
#include "gfx/pixelpool.h"
#include "gfx/wsurface16.h"
#include "utils/datafile.h"
#include "utils/datafile_writer.h"

namespace {
// Images are decoded whole: a few bytes may declare a picture of millions of pixels, which is
// the engine's right (up to its cap) but would make the fuzzer's time and memory limits the
// finding. Such inputs are skipped.
const long long kMaxFuzzPixels = 1 << 18;

// Every frame header (SOF0 to SOF15 but DHT, JPG and DAC) that libjpeg might read.
bool JpegTooLarge(const uint8_t* d, size_t size) {
    for (size_t i = 0; i + 9 <= size; i++) {
        if (d[i] != 0xFF || d[i + 1] < 0xC0 || d[i + 1] > 0xCF) continue;
        if (d[i + 1] == 0xC4 || d[i + 1] == 0xC8 || d[i + 1] == 0xCC) continue;
        long long h = d[i + 5] << 8 | d[i + 6], w = d[i + 7] << 8 | d[i + 8];
        if (w * h > kMaxFuzzPixels) return true;
    }
    return false;
}

// The dimensions of the Windows and OS/2 headers, read both ways.
bool BitmapTooLarge(const uint8_t* d, size_t size) {
    if (size < 26) return false;
    auto I32 = [&](size_t o) { return int32_t(d[o] | d[o + 1] << 8 | d[o + 2] << 16 | uint32_t(d[o + 3]) << 24); };
    long long w = std::llabs(I32(18)), h = std::llabs(I32(22));
    long long w16 = d[18] | d[19] << 8, h16 = d[20] | d[21] << 8;
    return w * h > kMaxFuzzPixels || w16 * h16 > kMaxFuzzPixels;
}

void TouchEveryPixel(wSurface32& s) {
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++) s.Row(y)[x].a ^= 1;
}
}

void FuzzJpegDisk(const uint8_t* data, size_t size) {
    if (JpegTooLarge(data, size)) return;
    const std::string path = FuzzWriteTemp("image.jpg", data, size);
    wDataFile none;   // no packed file: the name is a plain file
    pixelpool::Scope scope;
    wSurface32 s;
    try {
        s.LoadJpg(none, path.c_str());
        TouchEveryPixel(s);
    } catch (const FuzzFatal&) {
    }
}

// The image stands between two other entries, so a stream that runs past its end reads the
// next entry and then the directory's last bytes, as in a real pack.
void FuzzJpegPacked(const uint8_t* data, size_t size) {
    if (JpegTooLarge(data, size)) return;
    static const std::vector<uint8_t> kBefore{'b', 'e', 'f', 'o', 'r', 'e'};
    static const std::vector<uint8_t> kAfter{0xFF, 0xD9, 0xFF, 0xD8, 0x00, 0x01};
    std::vector<uint8_t> image(data, data + size);
    std::vector<uint8_t> pack = BuildDataFile({{"data\\before.txt", kBefore, false},
                                               {"data\\image.jpg", image, true},
                                               {"data\\after.bin", kAfter, true}});
    const std::string path = FuzzWriteTemp("jpeg.wdt", pack.data(), pack.size());
    wDataFile df;
    pixelpool::Scope scope;
    wSurface32 s;
    try {
        df.Init(path.c_str());
        s.LoadJpg(df, "|image.jpg");
        TouchEveryPixel(s);
    } catch (const FuzzFatal&) {
    }
}

// A bitmap the library cannot read leaves the surface as it was (Load says false).
void FuzzBitmap(const uint8_t* data, size_t size) {
    if (BitmapTooLarge(data, size)) return;
    const std::string path = FuzzWriteTemp("image.bmp", data, size);
    pixelpool::Scope scope;
    wSurface32 s(3, 2);
    try {
        bool read = s.Load(path.c_str());
        if (!read && (s.width != 3 || s.height != 2)) __builtin_trap();   // touched after all
        TouchEveryPixel(s);
    } catch (const FuzzFatal&) {
    }
}
