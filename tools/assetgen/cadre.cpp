/*
 * Paints a 256x256 black cell whose border glows: a solid four-pixel band along every edge, with
 * light fading exponentially inward.
 */
#include "cadre.h"

#include <algorithm>
#include <cmath>

#include "paint.h"

void DrawCellFrame(wSurface32& img) {
    const int n = 256;
    img.Init(n, n);
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            // Distance to the nearest border, in pixels.
            const int d = std::min(std::min(x, n - 1 - x), std::min(y, n - 1 - y));
            const double core = d < 4 ? 1.0 : 0.0;
            // At d = 10 the glow is about 0.37; times 0.8, blue reaches 75.
            const double glow = std::exp(-d / 10.0);
            const double v = std::max(core, glow * 0.8);
            img.Row(y)[x] = wRGB(Byte(40 * v), Byte(170 * v + 60 * core), Byte(255 * v));
        }
}
