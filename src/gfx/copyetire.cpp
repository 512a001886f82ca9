#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "gfx/cliping.h"
#include "gfx/wsurface16.h"
#include "utils/ftoi.h"

// Scaled copy: positions in 24.8 (1/256 pixel), steps in 18.14, nearest pixel. Steps and
// positions are kept in 64 bits so wide visible parts do not wrap.
void wSurface32::CopyEtire(wSurface32& src, float zoomx, float zoomy, int cx, int cy) {
    if (!(zoomx > 0) || !(zoomy > 0) || !std::isfinite(zoomx) || !std::isfinite(zoomy)) return;
    if (!bits || !src.bits || width > INT_MAX / 256 || height > INT_MAX / 256) return;
    int X0 = FtoI((cx - (src.width / 2) * double(zoomx)) * 256.0);
    int Y0 = FtoI((cy - (src.height / 2) * double(zoomy)) * 256.0);
    int sw = FtoI(src.width * double(zoomx) * 256.0);
    int sh = FtoI(src.height * double(zoomy) * 256.0);
    if (sw <= 0 || sh <= 0) return;
    wClipper c(width * 256, height * 256, sw, sh, X0, Y0);
    if (c.Xd == -1 || c.Xd == c.Xf || c.Yd == c.Yf) return;

    double ix = float(1.0 / zoomx), iy = float(1.0 / zoomy);
    int64_t sx0 = FtoI(c.Xds * ix), sx1 = FtoI(c.Xfs * ix);
    int64_t sy0 = FtoI(c.Yds * iy), sy1 = FtoI(c.Yfs * iy);
    int64_t stepx = ((sx1 - sx0) * (1 << 14)) / (c.Xf - c.Xd);
    int64_t stepy = ((sy1 - sy0) * (1 << 14)) / (c.Yf - c.Yd);

    // The last sample can round onto the column or row just past the source: hold it inside.
    const int64_t lastCol = src.width - 1, lastRow = src.height - 1;
    int64_t v = sy0 * 64;
    for (int Y = c.Yd >> 8; Y < (c.Yf >> 8); Y++, v += stepy) {
        const wPixel32* srow = src.Row(int(std::clamp<int64_t>(v >> 14, 0, lastRow)));
        wPixel32* out = Row(Y);
        int64_t u = sx0 * 64;
        for (int X = c.Xd >> 8; X < (c.Xf >> 8); X++, u += stepx)
            out[X] = srow[std::clamp<int64_t>(u >> 14, 0, lastCol)];
    }
}
