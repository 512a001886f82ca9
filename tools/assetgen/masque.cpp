#include "masque.h"

#include <algorithm>

#include "paint.h"

void DrawWipeMask(wSurface32& img) {
    img.Init(512, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 512; x++) {
            const double ramp = x / 511.0;
            const double cloud = TiledFractal(x, y, 512, 8, 5, 71);
            const uint8_t v = Byte(255.0 * (0.65 * ramp + 0.35 * cloud));
            img.Row(y)[x] = wRGB(v, v, v);
        }
}

void DrawHazeMask(wSurface32& img) {
    img.Init(512, 128);
    auto smooth = [](double t) {
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        return t * t * (3 - 2 * t);
    };
    // Opaque from row 50 to row 86 (over the sky's straight lower edge and the dark rows
    // between it and the far land), fading evenly into the land below. Above, wisps of haze
    // reach raggedly into the sky, so the top never reads as a straight line; the wisps
    // thin out toward row 50, where the haze is whole.
    for (int y = 0; y < 128; y++)
        for (int x = 0; x < 512; x++) {
            const double wisp = (TiledFractal(x, y * 3, 512, 8, 4, 113) - 0.5) * std::max(0.0, 1.0 - y / 50.0);
            const double v = 255.0 * smooth((y - 14) / 36.0 + 0.8 * wisp) * smooth((112 - y) / 26.0);
            img.Row(y)[x] = wRGB(Byte(v), Byte(v), Byte(v));
        }
}
