/*
 * Generates value noise that repeats over a chosen pixel size. Integer lattice points are hashed
 * to values in 0..1, wrapped modulo the cell count, and blended with a smoothstep curve.
 * TiledFractal sums octaves of that noise.
 */
#include "paint.h"

#include <cmath>

namespace {
// A hash of a lattice point and a seed.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

double Lattice(int x, int y, int cells, uint32_t seed) {
    // Wraps the index into 0..cells-1 even for negative input (x=-1, cells=4 gives 3), so the x0+1
    // neighbour at the far edge reuses column 0 and the noise tiles.
    x = ((x % cells) + cells) % cells;
    y = ((y % cells) + cells) % cells;
    return double(Hash(uint32_t(x), uint32_t(y), seed) & 0xffff) / 65535.0;
}

double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }
}  // namespace

double TiledNoise(int px, int py, int size, int cells, uint32_t seed) {
    const double step = double(size) / cells;
    const double fx = px / step, fy = py / step;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const double tx = Smooth(fx - x0), ty = Smooth(fy - y0);
    const double a = Lattice(x0, y0, cells, seed), b = Lattice(x0 + 1, y0, cells, seed);
    const double c = Lattice(x0, y0 + 1, cells, seed), d = Lattice(x0 + 1, y0 + 1, cells, seed);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double TiledFractal(int x, int y, int size, int cells, int octaves, uint32_t seed) {
    double sum = 0, amp = 1, total = 0;
    for (int o = 0; o < octaves; o++, cells *= 2, amp *= 0.5) {
        sum += amp * TiledNoise(x, y, size, cells, seed + uint32_t(o));
        total += amp;
    }
    // Dividing by the summed weights keeps the result in 0..1; four octaves weigh 1+0.5+0.25+0.125
    // = 1.875.
    return sum / total;
}
