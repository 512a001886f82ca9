#pragma once
#include <cstdint>
#include <vector>

#include "3d2/w3dgeneral.h"
#include "gfx/wsurface16.h"

// Points info3d at a destination surface, as a scene run would.
inline void UseDestination(wSurface32& dest) {
    info3d.dest = &dest;
    info3d.bits = dest.bits;
    info3d.width = dest.width;
    info3d.height = dest.height;
    info3d.pitch = dest.pitch;
}

inline void Fill(wSurface32& s, uint32_t word) {
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++) s.Row(y)[x] = wPixel32::FromWord(word);
}

// The test texture: texel (x, y) = (b x, g y, r x^y, a 255).
inline wSurface32 TestTexture() {
    wSurface32 t(256, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) t.Row(y)[x] = wPixel32{uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255};
    return t;
}

// A triangle already projected: vertex positions in pixels, depth 3 unless given.
struct ScreenTriangle {
    w3dPointPoly pt[3];
    w3dPolygon poly;
    ScreenTriangle(float x0, float y0, float x1, float y1, float x2, float y2, bool side = true, float z = 3) {
        const float xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
        for (int k = 0; k < 3; k++) {
            pt[k].sx = int32_t(int64_t(double(xs[k]) * 65536.0));
            pt[k].sy = int32_t(int64_t(double(ys[k]) * 65536.0));
            pt[k].tpos = vector(0, 0, z);
            poly.p[k] = &pt[k];
        }
        poly.side = side;
        // The default coordinates: (0, 0), (256, 0), (0, 256) texels.
        const int u[3] = {0, 1 << 24, 0}, v[3] = {0, 0, 1 << 24};
        for (int k = 0; k < 3; k++) poly.tex1u[k] = poly.tex2u[k] = u[k], poly.tex1v[k] = poly.tex2v[k] = v[k];
    }
    ScreenTriangle(const ScreenTriangle&) = delete;
};
