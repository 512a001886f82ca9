#include "envmap.h"

#include <cmath>

#include "paint.h"

void DrawEnvMap(wSurface32& img) {
    const int n = 256;
    const double half = 3.141592653589793 / n;   // half a turn across the map
    img.Init(n, n);
    const wPixel32 stops[4] = {wRGB(255, 250, 240), wRGB(90, 150, 255), wRGB(60, 20, 110), wRGB(255, 120, 40)};
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            // Distance from the middle on the torus, 0 in the middle and 1 at the border.
            const double dx = std::sin((x - n / 2) * half), dy = std::sin((y - n / 2) * half);
            const double d = std::sqrt((dx * dx + dy * dy) / 2.0);
            const double f = d * 2.999;
            const int i = int(f);
            const wPixel32 c = Mix(stops[i], stops[i + 1], f - i);
            // The window of light, wrapped both ways.
            const double wx = std::sin((x - 92) * half), wy = std::sin((y - 84) * half);
            const double spot = 200 * std::exp(-(wx * wx + wy * wy) * 40.0);
            img.Row(y)[x] = wRGB(Byte(c.r + spot), Byte(c.g + spot), Byte(c.b + spot));
        }
}
