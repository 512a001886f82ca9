#include "gfx/kernels_add.h"
#include "gfx/kernels_fill.h"
#include "gfx/wsurface16.h"
#include "utils/ftoi.h"
#include "utils/trace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {
// Radii beyond this draw nothing: the float row counter would stop moving long before the end.
const float kMaxDiscRadius = 4194304.0f;   // 2^22

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

void Order(int& a, int& b) {
    if (a > b) std::swap(a, b);
}

// Clamps a box's corners onto the surface and orders them; false for an empty view, which has
// no edge to clamp to.
bool ClampBox(const wSurface32& s, int& x1, int& y1, int& x2, int& y2) {
    if (s.width < 1 || s.height < 1 || !s.bits) return false;
    x1 = Clamp(x1, 0, s.width - 1);
    x2 = Clamp(x2, 0, s.width - 1);
    y1 = Clamp(y1, 0, s.height - 1);
    y2 = Clamp(y2, 0, s.height - 1);
    Order(x1, x2);
    Order(y1, y2);
    return true;
}
}  // namespace

// The runs are only called by the rectangles, after clamping; clipping them as well keeps a
// stray caller inside the surface.
void wSurface32::HLine(int x1, int x2, int y, wPixel32 color) {
    if (y < 0 || y >= height) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width);
    if (x2 > x1) FillRow(Row(y) + x1, color, x2 - x1);
}

void wSurface32::VLine(int y1, int y2, int x, wPixel32 color) {
    if (x < 0 || x >= width) return;
    y1 = std::max(y1, 0);
    y2 = std::min(y2, height);
    for (int y = y1; y < y2; y++) Row(y)[x] = color;
}

void wSurface32::Cadre(int x1, int y1, int x2, int y2, wPixel32 Color) {
    db trace("wSurface32::Cadre");
    if (!ClampBox(*this, x1, y1, x2, y2)) return;
    HLine(x1, x2 + 1, y1, Color);
    HLine(x1, x2 + 1, y2, Color);
    VLine(y1 + 1, y2, x1, Color);
    VLine(y1 + 1, y2, x2, Color);
}

void wSurface32::Rectangle(int x1, int y1, int x2, int y2, wPixel32 Color) {
    db trace("wSurface32::Rectangle");
    if (!ClampBox(*this, x1, y1, x2, y2)) return;
    for (int y = y1 + 1; y < y2; y++) FillRow(Row(y) + x1 + 1, Color, x2 - x1 - 1);
    Cadre(x1, y1, x2, y2, Color);
}

void wSurface32::RectangleAdds(int x1, int y1, int x2, int y2, wPixel32 Color) {
    db trace("wSurface32::RectangleAdds");
    if (width < 1 || height < 1 || !bits) return;
    // The right edge is exclusive (x up to W), the bottom row inclusive (y up to H - 1).
    x1 = Clamp(x1, 0, width);
    x2 = Clamp(x2, 0, width);
    y1 = Clamp(y1, 0, height - 1);
    y2 = Clamp(y2, 0, height - 1);
    Order(x1, x2);
    Order(y1, y2);
    for (int y = y1; y <= y2; y++) RectangleAddsRow(x1, x2, y, Color);
}

void wSurface32::RectangleAddsRow(int x1, int x2, int y, wPixel32 color) {
    if (y < 0 || y >= height) return;
    long long from = x1, to = (long long)x1 + std::llabs((long long)x2 - x1);
    from = std::max(from, 0LL);
    to = std::min(to, (long long)width);
    if (to > from) AddsColorRow(Row(y) + from, color, int(to - from));
}

void wSurface32::AddsSpan(int x1, int x2, int y, wPixel32 color) {
    if (y >= 0 && y < height && x1 >= 0 && x2 < width && x2 > x1) AddsColorRow(Row(y) + x1, color, x2 - x1);
}

int wSurface32::DrawCircleAdds(float x, float y, float r, wPixel32 Color) {
    debug("rayon", r);
    if (!(r <= kMaxDiscRadius)) return 0;   // NaN included
    const float r2 = r * r;
    const double bottom = double(y) + double(r);
    if (bottom <= -1.0) return 0;   // every row lies above the surface
    // Every span lies beside the surface: a half-width never exceeds sqrt(r2), a hair over r.
    const double reach = double(r) * (1.0 + 1e-6) + 1.0;
    if (double(x) - reach >= width || double(x) + reach < 0.0) return 0;
    float yy = float(double(y) - double(r));
    // Rows above the surface draw nothing. Down to -2^24 adding 1 to the counter is exact, so the
    // counter reaches yy + k after k rows: go straight to the last such row at or above -1, and a
    // disc far larger than the surface costs its visible rows only.
    if (yy <= -2.0f && yy >= -16777216.0f) yy = float(double(yy) + std::floor(-double(yy)) - 1.0);
    int rows = 0;
    while (double(yy) < bottom) {
        debug("debut for");
        const int row = FtoI(yy);
        if (row >= height) break;   // every later row is lower still
        const int d = FtoI(double(yy) - double(y));
        const float h = float(std::sqrt(double(r2) - double(d) * double(d)));
        AddsSpan(FtoI(double(x) - double(h)), FtoI(double(x) + double(h)), row, Color);
        rows++;
        const float next = float(double(yy) + 1.0);
        if (!(next > yy)) break;   // far from 0 a float no longer moves by 1, and the rows are off the surface
        yy = next;
    }
    return rows;
}
