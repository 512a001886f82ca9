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
    for (int y = cy - 1; y >= 0; y--) RadialRow(Row(y) + cx, Row(y + 1) + cx, +1, codes(cy - 1 - y), w, W - cx);
    for (int y = cy - 1; y >= 0; y--) RadialRow(Row(y) + cx - 1, Row(y + 1) + cx - 1, -1, codes(cy - 1 - y), w, cx);
    for (int y = cy; y < H; y++) RadialRow(Row(y) + cx - 1, Row(y - 1) + cx - 1, -1, codes(y - cy), w, cx);
    for (int y = cy; y < H; y++) RadialRow(Row(y) + cx, Row(y - 1) + cx, +1, codes(y - cy), w, W - cx);
}
