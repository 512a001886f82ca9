/*
 * Sizes surfaces with pixels from the pool and makes views that share a parent's pixels at the
 * parent's pitch.
 */
#include "gfx/wsurface16.h"
#include "gfx/pixelpool.h"

wSurface32::wSurface32(int _x, int _y) { Init(_x, _y); }

void wSurface32::Init(int _x, int _y) {
    Kill();
    // Negative sizes are taken as 0; the pool refuses absurd ones.
    if (_x < 0) _x = 0;
    if (_y < 0) _y = 0;
    // The product is taken in size_t, so large sizes do not overflow int.
    bits = pixelpool::Allocate(size_t(_x) * size_t(_y));
    width = _x;
    height = _y;
    pitch = _x;
}

void wSurface32::Kill() {
    // Only the sizes go to zero; the pixels stay where copies and views may still read them.
    if (bits) width = height = pitch = 0;
}

wSurface32 wSurface32Window(wSurface32 mere, int x1, int y1, int x2, int y2) {
    wSurface32 w;
    // A rectangle outside the parent, or with its corners reversed, yields the empty default
    // surface.
    if (x1 >= 0 && x2 <= mere.width && y1 >= 0 && y2 <= mere.height && x1 <= x2 && y1 <= y2) {
        w.bits = mere.bits + long(y1) * mere.pitch + x1;
        w.pitch = mere.pitch;
        w.width = x2 - x1;
        w.height = y2 - y1;
    }
    return w;
}
