#include "mire.h"

#include <cmath>

namespace {
void Fill(wSurface32& img, int x1, int y1, int x2, int y2, wPixel32 c) {
    for (int y = y1; y < y2; y++)
        for (int x = x1; x < x2; x++) img.Row(y)[x] = c;
}
}

void DrawMire(wSurface32& img) {
    // Background: a dark blue grid.
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 512; x++) {
            bool line = x % 32 == 0 || y % 32 == 0;
            img.Row(y)[x] = line ? wRGB(40, 60, 90) : wRGB(8, 12, 24);
        }
    // Colour bars.
    const wPixel32 bars[8] = {wRGB(192, 192, 192), wRGB(192, 192, 0), wRGB(0, 192, 192), wRGB(0, 192, 0),
                              wRGB(192, 0, 192),   wRGB(192, 0, 0),   wRGB(0, 0, 192),   wRGB(16, 16, 16)};
    for (int i = 0; i < 8; i++) Fill(img, 64 + i * 48, 40, 64 + (i + 1) * 48, 120, bars[i]);
    // A grey ramp under the bars.
    for (int y = 128; y < 152; y++)
        for (int x = 64; x < 448; x++) {
            auto v = (unsigned char)((x - 64) * 255 / 383);
            img.Row(y)[x] = wRGB(v, v, v);
        }
    // A circle around the centre.
    for (int a = 0; a < 2048; a++) {
        double t = a * 6.283185307179586 / 2048;
        int x = 256 + int(std::lround(120 * std::cos(t)));
        int y = 128 + int(std::lround(100 * std::sin(t)));
        if (x >= 0 && x < 512 && y >= 0 && y < 256) img.Row(y)[x] = wRGB(220, 220, 220);
    }
    // The progress slot: a light frame around a black bed that the bar brightens.
    Fill(img, 181, 199, 327, 220, wRGB(200, 200, 200));
    Fill(img, 183, 201, 325, 218, wRGB(0, 0, 0));
}
