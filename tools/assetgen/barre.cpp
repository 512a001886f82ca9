#include "barre.h"

#include <cmath>

#include "paint.h"

void DrawTube(wSurface32& img) {
    for (int y = 0; y < img.height; y++) {
        // A cylinder lit from above: the highlight a third of the way down, dark edges.
        const double a = 3.141592653589793 * (y + 0.5) / img.height;
        const double body = std::sin(a);
        const double shine = std::pow(std::fabs(std::cos(a - 1.0)), 24.0);
        for (int x = 0; x < img.width; x++) {
            const int ringD = std::abs((x % 64) - 32);
            const double ring = ringD > 28 ? 0.5 : 0.0;
            const double v = body * 0.6 + shine * 0.8 + ring * body;
            img.Row(y)[x] = wRGB(Byte(70 * v + 20 * body), Byte(110 * v + 20 * body), Byte(160 * v + 30 * body));
        }
    }
}
