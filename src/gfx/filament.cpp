#include "gfx/filament.h"

#include <algorithm>
#include <cmath>

#include "gfx/kernels_add.h"
#include "gfx/wsurface16.h"
#include "utils/ftoi.h"

namespace {
constexpr int kCentreRow = 128;

// The strands' shape, per variant: the bundle's radius and angle, and each strand's radius.
struct Shape {
    double diam0;
    double (*angle0)(double time, int i);
    double (*diam)(double time, int i);
};

const Shape kStrands = {
    20.0, [](double t, int i) { return 3.0 * std::sin(t + i / 45.0) + t; },
    [](double t, int i) { return 15.0 * std::sin(i / 20.0 + t) + 17.0; }};

const Shape kTubeStrands = {
    50.0, [](double t, int i) { return ((1.0 * std::sin(t + i / 45.0) + i / 40.0) * i) / 512.0 + t; },
    [](double t, int i) { return 12.0 * std::sin(i / 20.0 + t) + 20.0; }};

bool Usable(const wSurface32* s) { return s && s->bits && s->width > 0 && s->height > 0; }

// The rows [top, top + n) of column x that fall inside dest; first is the number cut at the top.
struct ColumnRun {
    int first = 0, count = 0;
    ColumnRun(const wSurface32& dest, long long top, int n) {
        long long from = std::max(top, 0LL), to = std::min(top + n, (long long)dest.height);
        if (to <= from) return;
        first = int(from - top);
        count = int(to - from);
    }
};

// Columns are drawn a group at a time, the pixels of a group sharing a cache line in each row:
// each step (the tube behind, each strand, the tube in front) walks the group's columns side by
// side, row after row. Every column only ever reads and writes column i of each surface, so the
// pixels of a column see the same steps in the same order as column after column.
constexpr int kGroup = 16;

// Adds filament column i into dest column i from row tops[i - i0] down, clipped, for the g
// columns from i0.
void AddStrands(wSurface32& dest, const wSurface32& filament, int i0, int g, const long long* tops) {
    AddsRun runs[kGroup];
    int count = 0;
    for (int c = 0; c < g; c++) {
        ColumnRun run(dest, tops[c], filament.height);
        if (run.count <= 0) continue;
        runs[count++] = {dest.Row(int(tops[c] + run.first)) + i0 + c, filament.Row(run.first) + i0 + c, run.count};
    }
    AddsColumns(runs, count, dest.pitch, filament.pitch);
}

// Copies tube column i into dest column i, centred on the centre row, clipped, for those of the
// g columns from i0 whose front[i - i0] is wanted.
void CopyTubeColumns(wSurface32& dest, const wSurface32& tube, int i0, int g, const bool* front,
                     bool wanted) {
    const long long top = kCentreRow - tube.height / 2;
    ColumnRun run(dest, top, tube.height);
    const int end = std::min(g, tube.width - i0);
    for (int j = 0; j < run.count; j++) {
        wPixel32* d = dest.Row(int(top + run.first + j));
        const wPixel32* t = tube.Row(run.first + j);
        for (int c = 0; c < end; c++)
            if (front[c] == wanted) d[i0 + c] = t[i0 + c];
    }
}

// Whether the pixels of a and b lie apart in memory.
bool Apart(const wSurface32& a, const wSurface32& b) {
    auto end = [](const wSurface32& s) { return s.Row(s.height - 1) + s.width; };
    return end(a) <= b.bits || end(b) <= a.bits;
}

// One frame of strands; with a tube, its column i is copied over the strands where cos(angle0)
// is negative and under them elsewhere.
void Draw(wSurface32& dest, const wSurface32* tube, const wSurface32& filament, float time,
          const Shape& shape) {
    const int columns = std::min(dest.width, filament.width);
    const int half = filament.height / 2;
    const double T = time;
    // Surfaces that share pixels (one a view into another) may mix columns: one at a time then.
    const int group = Apart(dest, filament) && (!tube || Apart(dest, *tube)) ? kGroup : 1;
    for (int i0 = 0; i0 < columns; i0 += group) {
        const int g = std::min(group, columns - i0);
        long long tops[3][kGroup];
        bool front[kGroup];
        for (int c = 0; c < g; c++) {
            const int i = i0 + c;
            const float angle0 = float(shape.angle0(T, i));
            const float diam = float(shape.diam(T, i));
            const float e = float(shape.diam0 * std::sin(double(angle0)) - half);
            const float angle =
                float(0.2 * std::sin(i / (3.0 * std::sin(T) + 10.0) + T) + (-5.0 * T + i / 20.0));
            tops[0][c] = (long long)FtoI(diam * std::sin(double(angle)) + e) + kCentreRow;
            tops[1][c] = (long long)FtoI(diam * std::sin(angle + 2.0943733333333334) + e) + kCentreRow;
            tops[2][c] = (long long)FtoI(diam * std::sin(angle + 4.188746666666667) + e) + kCentreRow;
            front[c] = tube && std::cos(double(angle0)) < 0.0;
        }
        if (tube) CopyTubeColumns(dest, *tube, i0, g, front, false);
        for (const long long* t : tops) AddStrands(dest, filament, i0, g, t);
        if (tube) CopyTubeColumns(dest, *tube, i0, g, front, true);
    }
}
}  // namespace

void wFilament::Run(wSurface32* dest, wSurface32* filament, float time) {
    if (!Usable(dest) || !Usable(filament)) return;
    Draw(*dest, nullptr, *filament, time, kStrands);
}

void wFilament::Run(wSurface32* dest, wSurface32* tube, wSurface32* filament, float time) {
    if (!Usable(dest) || !Usable(filament)) return;
    // A missing tube leaves the strands alone, with the tube variant's shape.
    Draw(*dest, Usable(tube) ? tube : nullptr, *filament, time, kTubeStrands);
}
