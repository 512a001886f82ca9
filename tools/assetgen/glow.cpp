/*
 * Fills img with an elliptical glow fitted to its size: brightness (1 - d2)^2, where d2 is 0 at
 * the centre and 1 on the ellipse.
 */
#include "glow.h"

void DrawGlow(wSurface32& img) {
    const double cx = (img.width - 1) / 2.0, cy = (img.height - 1) / 2.0;
    const double rx = img.width / 2.0, ry = img.height / 2.0;
    for (int y = 0; y < img.height; y++)
        for (int x = 0; x < img.width; x++) {
            double d2 = (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry);
            double fall = d2 >= 1 ? 0 : (1 - d2) * (1 - d2);
            // Halfway out, d2 = 0.25 gives v = 143.
            int v = int(255 * fall);
            img.Row(y)[x] = wRGB(uint8_t(v), uint8_t(v * 7 / 8), uint8_t(v * 5 / 8), 0);
        }
}
