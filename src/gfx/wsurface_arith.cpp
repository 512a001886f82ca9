/*
 * Fills, saturating adds, products and trail fades, over a whole surface or over a clipped
 * placement of a source, each handing its per-row work to a kernel.
 */
#include "gfx/cliping.h"
#include "gfx/kernels_add.h"
#include "gfx/kernels_fill.h"
#include "gfx/kernels_prod.h"
#include "gfx/kernels_trail.h"
#include "gfx/wsurface16.h"
#include "utils/trace.h"

#include <algorithm>

void wSurface32::SetColor(wPixel32 color) {
    // A surface without pixels or columns is left alone.
    if (!bits || width <= 0) return;
    for (int y = 0; y < height; y++) FillRow(Row(y), color, width);
}

void wSurface32::CopyAdds(const wSurface32& src, int _x, int _y) {
    // ClippedBlit places src's top-left corner at (_x, _y) and gives the kernel each clipped row;
    // a false result is only traced.
    if (!ClippedBlit(*this, src.width, src.height, _x, _y, [&](int y) { return src.Row(y); },
                     [](wPixel32* d, const wPixel32* s, int n) { AddsRow(d, s, n); }))
        debug("cliping:en dehors détecté");
}

void wSurface32::prod(const wSurface32& src, int _x, int _y) {
    if (!ClippedBlit(*this, src.width, src.height, _x, _y, [&](int y) { return src.Row(y); },
                     [](wPixel32* d, const wPixel32* s, int n) { ProdRow(d, s, n); }))
        debug("cliping:en dehors détecté");
}

namespace {
// level in all four bytes, modulo 2^32 (256 gives the bytes 0, 1, 1, 1), in both halves.
uint64_t DecayPattern(int level) {
    uint32_t P = uint32_t(level) * 0x01010101u;
    return uint64_t(P) << 32 | P;
}
}  // namespace

void wSurface32::TraineeAdds(int level) {
    if (!bits || width <= 0) return;
    // For example, level 2 gives the bytes 2, 2, 2, 2 in each half.
    const uint64_t pattern = DecayPattern(level);
    TraineeAddsRows(bits, pitch, height, width, &pattern);
}

void wSurface32::TraineeOr(int level) {
    if (!bits || width <= 0) return;
    const uint64_t pattern = DecayPattern(level);
    TraineeOrRows(bits, pitch, height, width, &pattern);
}

void wSurface32::FillSpan(int x, int y, int n, wPixel32 color) {
    // A row outside the surface, or a surface without pixels, gets nothing.
    if (y < 0 || y >= height || !bits) return;
    // Kept inside the row: a span that leaves it would write into the next row or past the array.
    long long from = std::max<long long>(x, 0), to = std::min<long long>((long long)x + n, width);
    if (to > from) FillRow(Row(y) + from, color, int(to - from));
}
