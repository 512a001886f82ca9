// The landscape's section renderers: ground rows from near to far, then the sky and the gap.
#include <cstdint>

#include "gfx/kernels_gradient.h"
#include "utils/ftoi.h"
#include "voxel/voxel_units.h"
#include "voxel/wvoxel.h"

namespace {
// A colour through one fog row: red, green and blue looked up, alpha 0.
inline wPixel32 Fog(const unsigned char* tabfog, wPixel32 c) {
    return wPixel32{tabfog[c.b], tabfog[c.g], tabfog[c.r], 0};
}

inline void PutPair(wPixel32* p, wPixel32 c) {
    p[0] = c;
    p[1] = c;
}

// One sample of a section: the map cell under (x, y) and its interpolated height.
struct Cell {
    int col0, col1, row0, row1, code, height;
};

inline Cell CellAt(const wPixel32* m, uint32_t x, uint32_t y) {
    Cell c;
    c.col0 = int(x >> 16) & 511;
    c.col1 = (c.col0 + 1) & 511;
    c.row0 = (int(y >> 16) & 511) * 512;
    c.row1 = (c.row0 + 512) & (511 * 512);
    c.code = (int(x >> 11) & 31) * 32 + (int(y >> 11) & 31);
    c.height = voxunits::Bilinear(m[c.row0 + c.col0].a, m[c.row0 + c.col1].a, m[c.row1 + c.col0].a,
                                  m[c.row1 + c.col1].a, int(x >> 8) & 255, int(y >> 8) & 255);
    return c;
}
}  // namespace

wVoxel::SampleWalk wVoxel::Walk(double dist) const {
    // Positions far outside the map become the x86 "integer indefinite", never undefined values;
    // the walk itself wraps in 32 bits like the map does modulo 512.
    const int32_t xg = FtoI(double(px) + dist * double(cosg)), yg = FtoI(double(py) + dist * double(sing));
    const int32_t xd = FtoI(double(px) + dist * double(cosd)), yd = FtoI(double(py) + dist * double(sind));
    SampleWalk w;
    w.x = uint32_t(xg);
    w.y = uint32_t(yg);
    w.sx = int32_t(uint32_t(xd) - uint32_t(xg)) >> 8;
    w.sy = int32_t(uint32_t(yd) - uint32_t(yg)) >> 8;
    return w;
}

wPixel32* wVoxel::DestRow(int upward) const { return dest->Row(kScreenHeight - 1 - upward); }

void wVoxel::Sectionsmooth(int d, const unsigned char* tabfog) {
    SampleWalk w = Walk(double(d) * 16384.0);
    const double scale = tabDist[d];
    const wPixel32* m = map.bits;
    const int pitch = dest->pitch;
    for (int i = 0; i < kColumns; i++, w.x += uint32_t(w.sx), w.y += uint32_t(w.sy)) {
        const Cell c = CellAt(m, w.x, w.y);
        const int ys = FtoI(double(int64_t(c.height) - pz) * scale + 128.0);
        wVoxelLast& r = last[i];
        if (ys <= r.ylast) {
            r.hidden = 1;
            r.col0 = c.col0;
            r.col1 = c.col1;
            r.row0 = c.row0;
            r.row1 = c.row1;
            r.code = c.code;
            continue;
        }
        const wPixel32 color =
            CalculCouleur2(c.code, m[c.row0 + c.col0], m[c.row0 + c.col1], m[c.row1 + c.col0], m[c.row1 + c.col1]);
        if (r.hidden)
            r.color = CalculCouleur2(r.code, m[r.row0 + r.col0], m[r.row0 + r.col1], m[r.row1 + r.col0],
                                     m[r.row1 + r.col1]);
        if (ys < kScreenHeight - 1) {
            const int len = ys - r.ylast;   // 1 to 254: ylast >= 0 and ys <= 254
            wPixel32* p = DestRow(r.ylast) + 2 * i;
            const wPixel32 from = Fog(tabfog, r.color);
            if (len == 1) {
                PutPair(p, from);
            } else if (len == 2) {
                PutPair(p, from);
                PutPair(p - pitch, Fog(tabfog, color));
            } else {
                GradientColumn(p, from, Fog(tabfog, color), len, -pitch, tabInv[len]);
            }
        }
        r.color = color;
        r.ylast = ys;
        r.hidden = 0;
    }
}

void wVoxel::Sectionflat(int d, const unsigned char* tabfog) {
    SampleWalk w = Walk(double(d) * 16384.0);
    const double scale = tabDist[d];
    const wPixel32* m = map.bits;
    for (int i = 0; i < kColumns; i++, w.x += uint32_t(w.sx), w.y += uint32_t(w.sy)) {
        const Cell c = CellAt(m, w.x, w.y);
        int ys = FtoI(double(int64_t(c.height) - pz) * scale + 128.0);
        wVoxelLast& r = last[i];
        if (ys <= r.ylast) continue;
        if (ys > kScreenHeight - 1) ys = kScreenHeight - 1;
        const wPixel32 f = Fog(tabfog, m[c.row0 + c.col0]);
        for (; r.ylast < ys; r.ylast++) PutPair(DestRow(r.ylast) + 2 * i, f);
    }
}

void wVoxel::CielRenduflat(const unsigned char* tabfog) {
    const wPixel32* s = sky.bits;
    for (int r = 128; r >= 2; r--) {
        // The ceiling's distance for this row; pz stays at least 8.0 below the ceiling, so the
        // numerator is positive.
        const int64_t q = (int64_t(plafond) - (64 - r / 2) - pz) / (int64_t(r) << 12);
        const int64_t D = (q - 1) * voxunits::kOne;
        if (D > int64_t(voxunits::FromUnits(256))) break;
        SampleWalk w = Walk(double(D));
        int fogrow = 0;
        if (D > int64_t(voxunits::FromUnits(128))) fogrow = int((D - voxunits::FromUnits(128)) >> 15);
        if (fogrow > 255) fogrow = 255;   // D = 256.0 exactly would be one row past the table
        const unsigned char* f = tabfog + fogrow * 256;
        const int hy = r + 128;
        wPixel32* row = dest->Row(128 - r);
        for (int i = 0; i < kColumns; i++, w.x += uint32_t(w.sx), w.y += uint32_t(w.sy)) {
            if (hy <= last[i].ylast) continue;
            PutPair(row + 2 * i, Fog(f, s[(int(w.y >> 16) & 511) * 512 + (int(w.x >> 16) & 511)]));
            last[i].ysky = hy;
        }
    }
    // Black, the colour the fog fades to, between the lowest sky row and the ground.
    const wPixel32 black{0, 0, 0, 0};
    for (int i = 0; i < kColumns; i++) {
        wVoxelLast& r = last[i];
        for (r.ysky -= 2; r.ysky >= r.ylast; r.ysky--) PutPair(DestRow(r.ysky) + 2 * i, black);
    }
}
