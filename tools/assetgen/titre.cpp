/*
 * Renders the title in a 5x7 dot font scaled to 6-pixel cells and centred on a 320x64 surface. The
 * letters are first stamped into a coverage buffer, which is then box-blurred into a halo buffer.
 * Each covered pixel then takes a vertical gold gradient, and every other pixel takes a blue glow
 * scaled by the halo. TitleAlpha derives the alpha byte from the brightest channel.
 */
#include "titre.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "paint.h"

namespace {
const int kCell = 6;                 // pixels per font dot
const int kGlyphW = 5, kGlyphH = 7;  // dots

// The letters of the name, 5x7 dots, one row a string, "#" a dot.
struct Glyph {
    char c;
    const char* rows[kGlyphH];
};
const Glyph kGlyphs[] = {
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
};

// A character not in the table falls back to the first glyph, Q.
const Glyph& Find(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g;
    return kGlyphs[0];
}
}  // namespace

void DrawTitle(wSurface32& img) {
    const char* name = "QUENMARA";
    const int w = 320, h = 64, len = int(std::strlen(name));
    img.Init(w, h);
    // Coverage of the letters, then a blurred copy for the halo.
    std::vector<double> ink(size_t(w) * h, 0.0), halo(size_t(w) * h, 0.0);
    // Each letter spans six dots, five plus a gap, and the trailing gap is dropped. That gives
    // 8*6*6-6 = 282 pixels, so x0 = 19 and y0 = (64-42)/2 = 11.
    const int textW = len * (kGlyphW + 1) * kCell - kCell, x0 = (w - textW) / 2, y0 = (h - kGlyphH * kCell) / 2;
    for (int i = 0; i < len; i++) {
        const Glyph& g = Find(name[i]);
        for (int r = 0; r < kGlyphH; r++)
            for (int c = 0; c < kGlyphW; c++)
                if (g.rows[r][c] == '#')
                    for (int y = 0; y < kCell; y++)
                        for (int x = 0; x < kCell; x++)
                            ink[size_t(y0 + r * kCell + y) * w + x0 + (i * (kGlyphW + 1) + c) * kCell + x] = 1.0;
    }
    const int R = 5;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            double s = 0;
            for (int dy = -R; dy <= R; dy++)
                for (int dx = -R; dx <= R; dx++) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx >= 0 && xx < w && yy >= 0 && yy < h) s += ink[size_t(yy) * w + xx];
                }
            // Always divides by the full 121 samples, so pixels beyond the picture count as zero
            // and the halo dims near the edges.
            halo[size_t(y) * w + x] = s / ((2 * R + 1) * (2 * R + 1));
        }
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // The halo is boosted by 1.6 and capped at 1, so it saturates close to the letters.
            const double k = ink[size_t(y) * w + x], g = std::min(1.0, halo[size_t(y) * w + x] * 1.6);
            // Gold from white at the top of the letters to deep orange at their foot.
            const double t = double(y - y0) / (kGlyphH * kCell);
            const wPixel32 gold = Mix(wRGB(255, 250, 220), wRGB(230, 110, 20), t);
            const wPixel32 blue = wRGB(Byte(30 * g), Byte(90 * g), Byte(220 * g));
            img.Row(y)[x] = k > 0 ? gold : blue;
        }
}

uint8_t TitleAlpha(wPixel32 p) { return std::max(p.r, std::max(p.g, p.b)); }
