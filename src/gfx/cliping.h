#pragma once
#include "gfx/wsurface16.h"

// The visible destination and source rectangles (ends exclusive) of a source placed with its
// top-left corner at (_x, _y) on a destination. Xd == -1 means nothing is visible.
class wClipper {
public:
    wClipper(int _x1, int _y1, int _x2, int _y2, int _dx, int _dy) { Init(_x1, _y1, _x2, _y2, _dx, _dy); }
    void Init(int destx, int desty, int sourcex, int sourcey, int _x, int _y);
    void Debug() const;

    int Xf = 0, Xd = -1, Yf = 0, Yd = 0;
    int Xfs = 0, Xds = 0, Yfs = 0, Yds = 0;
};

// The pixels of a srcWidth x srcHeight source placed at (_x, _y) that land on a destination of
// dstWidth x dstHeight.
inline long long VisiblePixels(int dstWidth, int dstHeight, int srcWidth, int srcHeight, int _x, int _y) {
    wClipper c(dstWidth, dstHeight, srcWidth, srcHeight, _x, _y);
    if (c.Xd == -1 || c.Xf <= c.Xd || c.Yf <= c.Yd) return 0;
    return (long long)(c.Xf - c.Xd) * (c.Yf - c.Yd);
}

// The clipped blit that every positioned operation shares: rowKernel(dstRow, srcRow, n) once per
// visible row, top to bottom, rows reached through each surface's pitch. Returns false when
// nothing is visible.
template <class SrcRowAt, class RowKernel>
bool ClippedBlit(wSurface32& dst, int srcWidth, int srcHeight, int _x, int _y, SrcRowAt srcRowAt,
                 RowKernel rowKernel) {
    wClipper c(dst.width, dst.height, srcWidth, srcHeight, _x, _y);
    if (c.Xd == -1) return false;
    int n = c.Xf - c.Xd;
    if (n <= 0 || !dst.bits) return true;
    for (int Y = c.Yd; Y < c.Yf; Y++) rowKernel(dst.Row(Y) + c.Xd, srcRowAt(Y - _y) + (c.Xd - _x), n);
    return true;
}
