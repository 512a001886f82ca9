#pragma once
// Generated images and checks shared by the effect-engine tests: textures and sprites made in
// memory, a frame with a guard band around it, and a count of the lit pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "gfx/wsurface16.h"

namespace fx {

// 256x256 bricks (64x32, every other row shifted by half), tiling both ways; each brick gets its
// own shade and the colour drifts across the texture so that its orientation shows.
inline wSurface32 BrickTexture() {
    wSurface32 t(256, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            int row = y / 32, bx = (x + (row & 1) * 32) & 255;
            bool mortar = (y % 32) < 3 || (bx % 64) < 3;
            int shade = 40 + ((bx / 64) * 37 + row * 23) % 60;
            t.Row(y)[x] = mortar ? wRGB(70, 70, 80, 255)
                                 : wRGB(uint8_t(150 + shade), uint8_t(60 + x / 4), uint8_t(40 + y / 8), 255);
        }
    return t;
}

// A round glow on black, n x n.
inline wSurface32 GlowSprite(int n) {
    wSurface32 s(n, n);
    double c = (n - 1) / 2.0;
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            double d = std::hypot(x - c, y - c) / (n / 2.0);
            double k = d >= 1.0 ? 0.0 : (1.0 - d) * (1.0 - d);
            s.Row(y)[x] = wRGB(uint8_t(120 * k), uint8_t(200 * k), uint8_t(255 * k), 0);
        }
    return s;
}

// A soft warm dot on black, n x n, brightest in the middle; unlike GlowSprite its colour is
// orange and it fades as (1 - d^2)^2 rather than (1 - d)^2.
inline wSurface32 WarmGlowSprite(int n) {
    wSurface32 s(n, n);
    const double c = (n - 1) / 2.0, r = n / 2.0;
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            double d2 = ((x - c) * (x - c) + (y - c) * (y - c)) / (r * r);
            int v = d2 >= 1 ? 0 : int(255 * (1 - d2) * (1 - d2));
            s.Row(y)[x] = wRGB(uint8_t(v), uint8_t(v * 3 / 4), uint8_t(v / 2));
        }
    return s;
}

// A strand's cross-section, w x h: a vertical Gaussian with black edges, hue varying along x.
inline wSurface32 FilamentImage(int w, int h) {
    wSurface32 s(w, h);
    for (int y = 0; y < h; y++) {
        double d = (y - (h - 1) / 2.0) / (h / 5.0);
        double k = std::exp(-d * d);
        for (int x = 0; x < w; x++) {
            double hue = x / 80.0;
            s.Row(y)[x] = wRGB(uint8_t(k * (110 + 100 * std::sin(hue))), uint8_t(k * 90),
                               uint8_t(k * (110 + 100 * std::cos(hue))), 0);
        }
    }
    return s;
}

// A shaded horizontal cylinder, w x h.
inline wSurface32 TubeImage(int w, int h) {
    wSurface32 s(w, h);
    for (int y = 0; y < h; y++) {
        double c = std::sin(3.14159 * (y + 0.5) / h);
        for (int x = 0; x < w; x++)
            s.Row(y)[x] = wRGB(uint8_t(30 + 90 * c), uint8_t(30 + 80 * c), uint8_t(20 + 40 * c), 0);
    }
    return s;
}

// A destination of w x h inside a larger surface whose band of kBorder pixels holds a sentinel,
// so a write outside the destination shows up even where it stays inside the allocation.
struct GuardedFrame {
    static constexpr int kBorder = 16;
    static constexpr uint32_t kSentinel = 0xA55A5AA5u;
    wSurface32 outer, frame;
    GuardedFrame(int w = 512, int h = 256) : outer(w + 2 * kBorder, h + 2 * kBorder) {
        for (int y = 0; y < outer.height; y++)
            for (int x = 0; x < outer.width; x++) outer.Row(y)[x] = wPixel32::FromWord(kSentinel);
        frame = wSurface32Window(outer, kBorder, kBorder, kBorder + w, kBorder + h);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) frame.Row(y)[x] = wPixel32::FromWord(0);
    }
    // The number of guard pixels that lost their sentinel.
    int Trampled() const {
        int n = 0;
        for (int y = 0; y < outer.height; y++)
            for (int x = 0; x < outer.width; x++) {
                bool inside = x >= kBorder && x < kBorder + frame.width && y >= kBorder &&
                              y < kBorder + frame.height;
                if (!inside && outer.Row(y)[x].Word() != kSentinel) n++;
            }
        return n;
    }
};

inline int CountNonBlack(const wSurface32& s) {
    int n = 0;
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++) n += s.Row(y)[x].Word() != 0;
    return n;
}

}  // namespace fx
