/*
 * Builds the landscape's random heights in a byte buffer and copies them into the alpha byte of
 * map's pixels. Each step is its own function, so a test can feed it its own draws.
 */
#include "voxel/voxel_randommap.h"

#include <cstddef>
#include <vector>

#include "utils/trace.h"
#include "voxel/wvoxel.h"

namespace voxmap {
namespace {
// kSize is a power of two, so the mask wraps the columns: Left(0) is 511 and Right(511) is 0.
inline int Left(int x) { return (x + kSize - 1) & (kSize - 1); }
inline int Right(int x) { return (x + 1) & (kSize - 1); }
}  // namespace

void RandomHeights(uint8_t* h, int (*draw)()) {
    for (int i = 0; i < kSize * kSize; i++) h[i] = uint8_t(draw() % 255);
}

void SmoothBorderRows(uint8_t* h) {
    for (int y : {0, kSize - 1}) {
        uint8_t* row = h + y * kSize;
        for (int x = 0; x < kSize; x++) row[x] = uint8_t((row[Left(x)] + 2 * row[x] + row[Right(x)]) / 4);
    }
}

void SmoothInside(uint8_t* h) {
    for (int y = 1; y < kSize - 1; y++) {
        uint8_t* row = h + y * kSize;
        const uint8_t* up = row - kSize;
        const uint8_t* down = row + kSize;
        for (int x = 0; x < kSize; x++)
            row[x] = uint8_t((up[x] + row[Left(x)] + 2 * row[x] + row[Right(x)] + down[x]) / 6);
    }
}

void Raise(uint8_t* h) {
    for (int i = 0; i < kSize * kSize; i++) {
        // The multiply is done in double and then truncated: 100 becomes 130, and 200 becomes 260,
        // which is held at 255.
        const int v = int(h[i] * 1.3);
        h[i] = uint8_t(v > 255 ? 255 : v);
    }
}

void RandomField(uint8_t* h, int (*draw)()) {
    RandomHeights(h, draw);
    for (int k = 0; k < 5; k++) SmoothBorderRows(h);
    for (int k = 0; k < 5; k++) SmoothInside(h);
    Raise(h);
}

}  // namespace voxmap

void wVoxel::CarteAleatoire() {
    // Without the map that Init sets up there are no rows to write, so the call is reported and
    // does nothing.
    if (!map.bits) {
        debug("wVoxel::CarteAleatoire avant Init");
        return;
    }
    std::vector<uint8_t> h(size_t(voxmap::kSize) * voxmap::kSize);
    voxmap::RandomField(h.data());
    for (int y = 0; y < voxmap::kSize; y++) {
        wPixel32* row = map.Row(y);
        for (int x = 0; x < voxmap::kSize; x++) row[x].a = h[size_t(y) * voxmap::kSize + size_t(x)];
    }
}
