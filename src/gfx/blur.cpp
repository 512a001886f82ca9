#include "gfx/blur.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "utils/ftoi.h"
#include "utils/werreur.h"

namespace {
inline const wPixel32& ColumnOr(const wSurface32* src, const wPixel32* row, int64_t x, const wPixel32& color) {
    return (x >= 0 && x < src->width) ? row[x] : color;
}
}  // namespace

void BlurSums(const wSurface32* src, int64_t x, int y, int64_t n, int64_t* r, int64_t* g, int64_t* b,
              wPixel32 color) {
    // The columns of the window inside the row are read; the others all count as color.
    const wPixel32* row = src->Row(y);
    const int64_t first = std::max<int64_t>(x - n, 0), last = std::min<int64_t>(x + n, src->width - 1);
    int64_t inside = 0;
    *r = *g = *b = 0;
    for (int64_t c = first; c <= last; c++, inside++) {
        *r += row[c].r;
        *g += row[c].g;
        *b += row[c].b;
    }
    const int64_t outside = 2 * n + 1 - inside;
    *r += outside * color.r;
    *g += outside * color.g;
    *b += outside * color.b;
}

void BlurSlide(const wSurface32* src, int64_t x, int y, int64_t n, int64_t* r, int64_t* g, int64_t* b,
               wPixel32 color) {
    const wPixel32* row = src->Row(y);
    const wPixel32& out = ColumnOr(src, row, x - n, color);
    const wPixel32& in = ColumnOr(src, row, x + n + 1, color);
    *r += in.r - out.r;
    *g += in.g - out.g;
    *b += in.b - out.b;
}

BlurMean::BlurMean(int64_t N) : last_(N * 256 - 1) {
    // f = float(1/N) = fraction * 2^e with 24 significant bits: f = mantissa / 2^(24 - e). With
    // s below 2^40 (N below 2^32) and the mantissa below 2^24, s * mantissa fits 64 bits, so the
    // truncated product is exact for every radius; below radius 65536 it equals the double
    // product the mean has always been computed with.
    int e = 0;
    const double fraction = std::frexp(double(float(1.0 / double(N))), &e);
    mantissa_ = uint64_t(std::ldexp(fraction, 24));
    shift_ = 24 - e;
}

uint8_t BlurMean::operator()(int64_t s) const {
    s = s < 0 ? 0 : s > last_ ? last_ : s;
    return uint8_t((uint64_t(s) * mantissa_) >> shift_);
}

int BlurRadius(double value) { return value >= 2147483647.0 ? INT_MAX : FtoI(value); }

void wSurface32::blurh(wSurface32* src, int x, int y, int nbpt, wPixel32 color) {
    if (nbpt < 0) wErreur("nbpt=0");
    if (!src || !src->bits || !bits) return;
    // The output reaches nbpt columns left of the source and nbpt + 1 right of it; in 64 bits,
    // where neither end of a huge radius fits an int.
    const int64_t n = nbpt, srcW = src->width;
    const int64_t X0 = std::max<int64_t>(int64_t(x) - n, 0);
    const int64_t X1 = std::min<int64_t>(int64_t(x) + srcW + n + 1, width);
    const int64_t Y0 = std::max<int64_t>(y, 0), Y1 = std::min<int64_t>(int64_t(y) + src->height, height);
    if (X0 >= X1 || Y0 >= Y1) return;
    const BlurMean mean(2 * n + 1);

    for (int64_t Y = Y0; Y < Y1; Y++) {
        const int sy = int(Y - y);
        int64_t col = X0 - x;   // the source column at the centre of the window
        int64_t r, g, b;
        BlurSums(src, col, sy, n, &r, &g, &b, color);
        wPixel32* out = Row(int(Y));
        const wPixel32* srow = src->Row(sy);
        int64_t X = X0;
        // Borders through BlurSlide; in between, both columns lie in the row and are read directly.
        // The reads stay in order, so a blur in place sees what the plain loop would.
        auto slideTo = [&](int64_t endX) {
            for (; X < endX; X++, col++) {
                out[X] = wRGB(mean(r), mean(g), mean(b));
                BlurSlide(src, col, sy, n, &r, &g, &b, color);
            }
        };
        const int64_t interiorEnd = std::min(X1, X + (srcW - n - 1 - col));
        slideTo(std::min(X1, std::max(X, X + n - col)));
        for (; X < interiorEnd; X++, col++) {
            out[X] = wRGB(mean(r), mean(g), mean(b));
            const wPixel32& gone = srow[col - n];
            const wPixel32& come = srow[col + n + 1];
            r += come.r - gone.r;
            g += come.g - gone.g;
            b += come.b - gone.b;
        }
        slideTo(X1);
    }
}
