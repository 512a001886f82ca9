#include "photo.h"

#include "paint.h"

void DrawPhoto(wSurface32& img) {
    const int n = 256;
    img.Init(n, n);
    const wPixel32 stops[5] = {wRGB(16, 8, 48), wRGB(90, 30, 130), wRGB(200, 60, 110), wRGB(245, 150, 50),
                               wRGB(255, 235, 170)};
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            // The noise warped by itself, so the bands swirl; every term tiles over 256 pixels.
            const double wx = TiledFractal(x, y, n, 4, 4, 7), wy = TiledFractal(x, y, n, 4, 4, 17);
            const int sx = x + int(60 * (wx - 0.5)), sy = y + int(60 * (wy - 0.5));
            double v = TiledFractal((sx % n + n) % n, (sy % n + n) % n, n, 4, 5, 29);
            v = (v - 0.3) / 0.4;
            const double f = v < 0 ? 0 : v > 1 ? 3.999 : v * 3.999;
            const int i = int(f);
            const wPixel32 c = Mix(stops[i], stops[i + 1], f - i);
            // Fine grain on top, so that motion reads even in the flat areas.
            const double k = 0.82 + 0.36 * TiledNoise(x, y, n, 64, 37);
            img.Row(y)[x] = wRGB(Byte(c.r * k), Byte(c.g * k), Byte(c.b * k));
        }
}
