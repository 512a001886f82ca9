#include "gfx/transparence.h"
#include "gfx/wsurface16.h"

#include <cstdlib>

namespace {
using Coord = long long;

// a + (b * c) / d, the division truncating toward zero. Far-off points (3D wireframes) would
// overflow a 32-bit product; the wide one gives the exact clip.
Coord Across(Coord a, Coord b, Coord c, Coord d) { return a + Coord(__int128(b) * c / d); }

struct Segment {
    Coord x1, y1, x2, y2;
};

// Moves the ends onto columns 0 .. W - 1; false when the line is dropped. After each move the
// line is dropped when both ends are above row top or both below row bottom.
bool ClipColumns(Segment& s, Coord W, Coord top, Coord bottom) {
    auto outside = [&] { return (s.y1 < top && s.y2 < top) || (s.y1 > bottom && s.y2 > bottom); };
    if (s.x1 < 0) {
        s.y1 = Across(s.y2, s.y2 - s.y1, s.x2, s.x1 - s.x2);
        s.x1 = 0;
        if (outside()) return false;
    }
    if (s.x2 < 0) {
        s.y2 = Across(s.y1, s.y1 - s.y2, s.x1, s.x2 - s.x1);
        s.x2 = 0;
        if (outside()) return false;
    }
    if (s.x1 >= W) {
        s.y1 = Across(s.y2, s.y2 - s.y1, W - 1 - s.x2, s.x2 - s.x1);
        s.x1 = W - 1;
        if (outside()) return false;
    }
    if (s.x2 >= W) {
        s.y2 = Across(s.y1, s.y1 - s.y2, W - 1 - s.x1, s.x1 - s.x2);
        s.x2 = W - 1;
        if (outside()) return false;
    }
    return true;
}

// Moves the ends onto rows top .. bottom; false when the line is dropped (both ends left of
// column 0 or both right of column W - 1 after a move).
bool ClipRows(Segment& s, Coord W, Coord top, Coord bottom) {
    auto outside = [&] { return (s.x1 < 0 && s.x2 < 0) || (s.x1 >= W && s.x2 >= W); };
    if (s.y1 < top) {
        s.x1 = Across(s.x2, s.x2 - s.x1, s.y2 - top, s.y1 - s.y2);
        s.y1 = top;
        if (outside()) return false;
    }
    if (s.y2 < top) {
        s.x2 = Across(s.x1, s.x1 - s.x2, s.y1 - top, s.y2 - s.y1);
        s.y2 = top;
        if (outside()) return false;
    }
    if (s.y1 > bottom) {
        s.x1 = Across(s.x2, s.x2 - s.x1, bottom - s.y2, s.y2 - s.y1);
        s.y1 = bottom;
        if (outside()) return false;
    }
    if (s.y2 > bottom) {
        s.x2 = Across(s.x1, s.x1 - s.x2, bottom - s.y1, s.y1 - s.y2);
        s.y2 = bottom;
        if (outside()) return false;
    }
    return true;
}

inline uint8_t ScaledSatAdd(uint8_t d, uint8_t c, uint16_t w) {
    int v = d + (uint16_t(c * w) >> 8);
    return uint8_t(v > 255 ? 255 : v);
}

// Adds color scaled per channel by the weight word (16-bit channels, blue lowest).
void AddWeighted(wPixel32& p, wPixel32 c, uint64_t w) {
    p = wPixel32{ScaledSatAdd(p.b, c.b, uint16_t(w)), ScaledSatAdd(p.g, c.g, uint16_t(w >> 16)),
                 ScaledSatAdd(p.r, c.r, uint16_t(w >> 32)), ScaledSatAdd(p.a, c.a, uint16_t(w >> 48))};
}
}  // namespace

void wSurface32::DrawLine(int x1, int y1, int x2, int y2, wPixel32 color) {
    // An empty view has no pixel to clip to (and would divide by zero).
    if (width < 1 || height < 1 || !bits) return;
    const Coord W = width, H = height;
    if ((x1 < 0 && x2 < 0) || (x1 >= W && x2 >= W) || (y1 < 0 && y2 < 0) || (y1 >= H && y2 >= H)) return;
    Segment s{x1, y1, x2, y2};
    if (!ClipColumns(s, W, 0, H - 1) || !ClipRows(s, W, 0, H - 1)) return;

    int x = int(s.x1), y = int(s.y1);
    const int dx = int(std::llabs(s.x2 - s.x1)), dy = int(std::llabs(s.y2 - s.y1));
    const int sx = s.x1 < s.x2 ? 1 : -1, sy = s.y1 < s.y2 ? 1 : -1;
    if (dx > dy) {
        int e = dx / 2;
        for (int i = 0; i < dx; i++) {
            x += sx;
            e += dy;
            if (e > dx) {
                e -= dx;
                y += sy;
            }
            Row(y)[x] = color;
        }
    } else {
        int e = dy / 2;
        for (int i = 0; i < dy; i++) {
            y += sy;
            e += dx;
            if (e > dy) {
                e -= dy;
                x += sx;
            }
            Row(y)[x] = color;
        }
    }
}

void wSurface32::DrawLineTransparence(const wTransparence* trans, int x1, int y1, int x2, int y2, wPixel32 color) {
    // The blended steps touch the row behind the current one, so the line keeps to rows
    // 1 .. H - 2; a surface of fewer than three rows has none of those.
    if (width < 1 || height < 3 || !bits || !trans) return;
    const Coord W = width, H = height;
    if ((x1 < 0 && x2 < 0) || (x1 >= W && x2 >= W) || (y1 < 1 && y2 < 1) || (y1 > H - 2 && y2 > H - 2)) return;
    Segment s{x1, y1, x2, y2};
    // The column clip drops lines by the same rows 1 .. H - 2 as the row clip: dropping by rows
    // 0 .. H - 1 would let both ends reach row 0 (or H - 1) and the row clip divide by zero.
    if (!ClipColumns(s, W, 1, H - 2) || !ClipRows(s, W, 1, H - 2)) return;

    int x = int(s.x1), y = int(s.y1);
    const int dx = int(std::llabs(s.x2 - s.x1)), dy = int(std::llabs(s.y2 - s.y1));
    const int sx = s.x1 < s.x2 ? 1 : -1, sy = s.y1 < s.y2 ? 1 : -1;
    if (dx == dy || dy == 0 || dx == 0) {
        // Straight runs: start pixel written, end pixel not.
        const int n = dx > dy ? dx : dy;
        const int stepX = dx ? sx : 0, stepY = dy ? sy : 0;
        for (int i = 0; i < n; i++) Row(y + i * stepY)[x + i * stepX] = color;
        return;
    }
    const int E = 65280;
    int e = E / 2;
    const bool shallow = dx > dy;
    const int k = int(shallow ? (long long)dy * E / dx : (long long)dx * E / dy);
    const int n = shallow ? dx : dy;
    for (int i = 0; i < n; i++) {
        e += k;
        if (e > E) {
            e -= E;
            if (shallow)
                y += sy;
            else
                x += sx;
        }
        const unsigned a = unsigned(e >> 8) & 255;
        AddWeighted(Row(y)[x], color, trans->tabLevel[a]);
        AddWeighted(Row(y - sy)[x], color, trans->tabInvLevel[a]);
        if (shallow)
            x += sx;
        else
            y += sy;
    }
}
