#include "gfx/radial.h"
#include "gfx/radialblur_rows.h"
#include "gfx/wsurface16.h"
#include "utils/trace.h"

// The radial blur pass: four quadrants, each row by row and each row from the centre outward,
// every pixel blended with neighbours already replaced, so one pass smears the picture outward.
void wSurface32::radiall(wRadial* rad, int cx, int cy) {
    // A surface narrower or lower than 2 pixels has no neighbour rows or columns to blend with.
    if (!rad || !bits || width < 2 || height < 2) return;
    const int W = width, H = height;
    if (cy >= H - 1) cy = H - 2;
    if (cx >= W - 1) cx = W - 2;
    if (cy < 1) cy = 1;
    if (cx < 1) cx = 1;
    if (rad->x < W || rad->y < H) {
        debug("radial précalculé de trop petit");
        return;
    }
    if (!rad->map || !rad->weights) return;
    bits[0] = wRGB(255, 255, 255);

    const wRadial::ptt* w = rad->weights;
    auto codes = [rad](int dy) { return rad->map + long(dy) * rad->x; };
    // One quadrant: `count` rows from row `first` outward (step -1 up, +1 down), each blended
    // toward the row before it, n pixels from column x in direction dir; two rows at a time.
    auto quadrant = [&](int first, int step, int count, int x, int dir, int n) {
        int i = 0;
        for (; i + 1 < count; i += 2) {
            const int y = first + i * step;
            RadialRowPair(Row(y) + x, Row(y + step) + x, Row(y - step) + x, dir, codes(i), codes(i + 1), w, n);
        }
        if (i < count) {
            const int y = first + i * step;
            RadialRow(Row(y) + x, Row(y - step) + x, dir, codes(i), w, n);
        }
    };
    quadrant(cy - 1, -1, cy, cx, +1, W - cx);
    quadrant(cy - 1, -1, cy, cx - 1, -1, cx);
    quadrant(cy, +1, H - cy, cx - 1, -1, cx);
    quadrant(cy, +1, H - cy, cx, +1, W - cx);
}
