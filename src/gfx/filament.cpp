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

// Adds filament column i into dest column i from row top down, clipped.
void AddStrand(wSurface32& dest, const wSurface32& filament, int i, long long top) {
    ColumnRun run(dest, top, filament.height);
    if (run.count <= 0) return;
    AddsColumn(dest.Row(int(top + run.first)) + i, filament.Row(run.first) + i, run.count,
               dest.pitch, filament.pitch);
}

// Copies tube column i into dest column i, centred on the centre row, clipped.
void CopyTubeColumn(wSurface32& dest, const wSurface32& tube, int i) {
    if (i >= tube.width) return;
    const long long top = kCentreRow - tube.height / 2;
    ColumnRun run(dest, top, tube.height);
    for (int j = 0; j < run.count; j++)
        dest.Row(int(top + run.first + j))[i] = tube.Row(run.first + j)[i];
}

// One frame of strands; with a tube, its column i is copied over the strands where cos(angle0)
// is negative and under them elsewhere.
void Draw(wSurface32& dest, const wSurface32* tube, const wSurface32& filament, float time,
          const Shape& shape) {
    const int columns = std::min(dest.width, filament.width);
    const int half = filament.height / 2;
    const double T = time;
    for (int i = 0; i < columns; i++) {
        const float angle0 = float(shape.angle0(T, i));
        const float diam = float(shape.diam(T, i));
        const float e = float(shape.diam0 * std::sin(double(angle0)) - half);
        const float angle =
            float(0.2 * std::sin(i / (3.0 * std::sin(T) + 10.0) + T) + (-5.0 * T + i / 20.0));
        const int e1 = FtoI(diam * std::sin(double(angle)) + e);
        const int e2 = FtoI(diam * std::sin(angle + 2.0943733333333334) + e);
        const int e3 = FtoI(diam * std::sin(angle + 4.188746666666667) + e);

        const bool tubeInFront = tube && std::cos(double(angle0)) < 0.0;
        if (tube && !tubeInFront) CopyTubeColumn(dest, *tube, i);
        AddStrand(dest, filament, i, (long long)e1 + kCentreRow);
        AddStrand(dest, filament, i, (long long)e2 + kCentreRow);
        AddStrand(dest, filament, i, (long long)e3 + kCentreRow);
        if (tubeInFront) CopyTubeColumn(dest, *tube, i);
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
