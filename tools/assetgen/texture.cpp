#include "texture.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTurn = 6.283185307179586 / 256.0;   // one period across the texture

unsigned char Clamp(double v) { return (unsigned char)std::clamp(int(v), 0, 255); }
}

void DrawTexture256(wSurface32& img) {
    img.Init(256, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            // Whole periods only, so the edges meet.
            double p = std::sin(x * kTurn) + std::sin(y * kTurn * 2) + std::sin((x + y) * kTurn) +
                       std::sin((x - y) * kTurn * 2) * 0.5;
            double r = 120 + 100 * std::sin(p * 1.1);
            double g = 70 + 60 * std::sin(p * 1.1 + 1.2);
            double b = 140 + 100 * std::sin(p * 1.1 + 2.6);
            // Rings around the centres of a 4x4 lattice of 64-pixel cells.
            double dx = (x % 64) - 32, dy = (y % 64) - 32;
            double ring = std::fabs(std::sqrt(dx * dx + dy * dy) - 20.0);
            double glow = ring < 3.0 ? (3.0 - ring) * 45.0 : 0.0;
            img.Row(y)[x] = wRGB(Clamp(r + glow), Clamp(g + glow), Clamp(b + glow));
        }
}
