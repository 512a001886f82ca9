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
