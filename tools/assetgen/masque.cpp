#include "masque.h"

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
    img.Init(512, 96);
    auto smooth = [](double t) {
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        return t * t * (3 - 2 * t);
    };
    for (int y = 0; y < 96; y++) {
        const double v = 255.0 * smooth((y - 8) / 25.0) * smooth((80 - y) / 26.0);
        for (int x = 0; x < 512; x++) img.Row(y)[x] = wRGB(Byte(v), Byte(v), Byte(v));
    }
}
