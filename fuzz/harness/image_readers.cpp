// The JPEG reader (from disk and from a raw entry of the packed file) and the bitmap reader.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../readers.h"
#include "gfx/pixelpool.h"
#include "gfx/wsurface16.h"
#include "utils/datafile.h"
#include "utils/datafile_writer.h"

namespace {
// Images are decoded whole: a few bytes may declare a picture of millions of pixels, which is
// the engine's right (up to its cap) but would make the fuzzer's time and memory limits the
// finding. The JPEG reader checks the size a header declares and then makes the surface before
// libjpeg takes any memory of the image's size, so a pool scope this small refuses a large
// picture (a fatal error, like a machine short of memory) before it costs anything, and the
// size fields stay the fuzzer's to try. The bitmap reader's inputs over it are skipped.
const long long kMaxFuzzPixels = 1 << 18;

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

// What LoadJpg made of a file: nothing when it ended with a fatal error.
struct Picture {
    bool read = false;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;   // each one read: a short array shows
    bool operator==(const Picture& o) const {
        return read == o.read && width == o.width && height == o.height && pixels == o.pixels;
    }
};

Picture LoadJpeg(wDataFile& df, const char* name) {
    pixelpool::Scope scope{size_t(kMaxFuzzPixels)};
    Picture p;
    wSurface32 s;
    try {
        s.LoadJpg(df, name);
    } catch (const FuzzFatal&) {
        return p;
    }
    p.read = true;
    p.width = s.width;
    p.height = s.height;
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++) p.pixels.push_back(s.Row(y)[x].Word());
    return p;
}

Picture LoadJpegFromDisk(const uint8_t* data, size_t size) {
    const std::string path = FuzzWriteTemp("image.jpg", data, size);
    wDataFile none;   // no packed file: the name is a plain file
    return LoadJpeg(none, path.c_str());
}
}

void FuzzJpegDisk(const uint8_t* data, size_t size) { LoadJpegFromDisk(data, size); }

// The image stands between two other entries, as in a real pack. A packed file is its entry's
// bytes and nothing more: it reads as the same file on disk does, picture or fatal error.
void FuzzJpegPacked(const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> kBefore{'b', 'e', 'f', 'o', 'r', 'e'};
    static const std::vector<uint8_t> kAfter{0xFF, 0xD9, 0xFF, 0xD8, 0x00, 0x01};
    std::vector<uint8_t> image(data, data + size);
    std::vector<uint8_t> pack = BuildDataFile({{"data\\before.txt", kBefore, false},
                                               {"data\\image.jpg", image, true},
                                               {"data\\after.bin", kAfter, true}});
    const std::string path = FuzzWriteTemp("jpeg.wdt", pack.data(), pack.size());
    wDataFile df;
    df.Init(path.c_str());
    if (!(LoadJpeg(df, "|image.jpg") == LoadJpegFromDisk(data, size))) __builtin_trap();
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
