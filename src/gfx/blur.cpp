#include "gfx/blur.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gfx/cliping.h"
#include "utils/ftoi.h"
#include "utils/werreur.h"

namespace {
inline const wPixel32& ColumnOr(const wSurface32* src, const wPixel32* row, int x, const wPixel32& color) {
    return (x >= 0 && x < src->width) ? row[x] : color;
}
}  // namespace

void BlurSums(wSurface32* src, int x, int y, int n, int* r, int* g, int* b, wPixel32 color) {
    const wPixel32* row = src->Row(y);
    *r = *g = *b = 0;
    for (long long c = (long long)x - n; c <= (long long)x + n; c++) {
        const wPixel32& p = (c >= 0 && c < src->width) ? row[c] : color;
        *r += p.r;
        *g += p.g;
        *b += p.b;
    }
}

void BlurSlide(wSurface32* src, int x, int y, int n, int* r, int* g, int* b, wPixel32 color) {
    const wPixel32* row = src->Row(y);
    const wPixel32& out = ColumnOr(src, row, x - n, color);
    const wPixel32& in = ColumnOr(src, row, x + n + 1, color);
    *r += in.r - out.r;
    *g += in.g - out.g;
    *b += in.b - out.b;
}

void wSurface32::blurh(wSurface32* src, int x, int y, int nbpt, wPixel32 color) {
    if (nbpt < 0) wErreur("nbpt=0");
    if (nbpt > kMaxBlurRadius || !src || !src->bits || !bits) return;
    long long left = (long long)x - nbpt;
    if (left < INT32_MIN) return;
    const int N = 2 * nbpt + 1;
    wClipper c(width, height, src->width + N, src->height, int(left), y);
    if (c.Xd == -1) return;

    // The mean by table: trunc(s * f) with f the single-precision 1/N, the product exact.
    const int size = N * 256;
    const double f = float(1.0 / N);
    std::vector<uint8_t> table(size);
    for (int s = 0; s < size; s++) table[s] = uint8_t(FtoI(s * f));
    // When src is this surface the sums read pixels already blurred and may leave the table's
    // range; the index is held inside it.
    auto mean = [&](int s) { return table[s < 0 ? 0 : s >= size ? size - 1 : s]; };

    for (int Y = c.Yd; Y < c.Yf; Y++) {
        int sy = Y - y;
        int col = c.Xds - nbpt;
        int r, g, b;
        BlurSums(src, col, sy, nbpt, &r, &g, &b, color);
        wPixel32* out = Row(Y);
        const wPixel32* srow = src->Row(sy);
        int X = c.Xd;
        // Borders through BlurSlide; in between, both columns lie in the row and are read directly.
        // The reads stay in order, so a blur in place sees what the plain loop would.
        auto slideTo = [&](int endX) {
            for (; X < endX; X++, col++) {
                out[X] = wRGB(mean(r), mean(g), mean(b));
                BlurSlide(src, col, sy, nbpt, &r, &g, &b, color);
            }
        };
        long long interiorEnd = std::min<long long>(c.Xf, (long long)X + (src->width - nbpt - 1 - col));
        slideTo(int(std::min<long long>(c.Xf, std::max<long long>(X, (long long)X + nbpt - col))));
        for (; X < interiorEnd; X++, col++) {
            out[X] = wRGB(mean(r), mean(g), mean(b));
            const wPixel32& gone = srow[col - nbpt];
            const wPixel32& come = srow[col + nbpt + 1];
            r += come.r - gone.r;
            g += come.g - gone.g;
            b += come.b - gone.b;
        }
        slideTo(c.Xf);
    }
}
