/*
 * Clips a source placed at (_x, _y) against a destination, first horizontally and then vertically,
 * giving matching destination and source spans; if either axis misses, Xd is set to -1.
 */
#include "gfx/cliping.h"
#include "utils/trace.h"

#include <algorithm>

void wClipper::Init(int destx, int desty, int sourcex, int sourcey, int _x, int _y) {
    // Positions and sizes are summed in 64 bits: a far-off position must not wrap into view.
    long long x = _x, y = _y, W = destx, H = desty, w = sourcex, h = sourcey;
    if (x > W || x + w <= 0) {
        Xd = -1;
        return;
    }
    Xd = int(std::max(x, 0LL));
    Xds = int(std::max(-x, 0LL));
    // Example: W = 100, x = -30, w = 50 give Xd = 0, Xds = 30 and L = 20, so Xf = 20 and Xfs = 50.
    int L = int(std::min(x + w, W) - Xd);
    Xf = Xd + L;
    Xfs = Xds + L;
    if (y > H || y + h < 0) {
        Xd = -1;
        return;
    }
    Yd = int(std::max(y, 0LL));
    Yds = int(std::max(-y, 0LL));
    int M = int(std::min(y + h, H) - Yd);
    Yf = Yd + M;
    Yfs = Yds + M;
}

void wClipper::Debug() const {
    debug("Xf", Xf, "Xd", Xd);
    debug("Yf", Yf, "Yd", Yd);
    debug("Xfs", Xfs, "Xds", Xds);
    debug("Yfs", Yfs, "Yds", Yds);
}
