#pragma once
#include <cstdint>

#include "gfx/wpixel16.h"

// Affine texture spans over a 256x256 texture of pitch 256, wrapping in both directions.
// u and v are 24.8 texel positions at the first pixel, du and dv 8.8 texels per pixel; the
// texel is tex[((v >> 8) & 255) * 256 + ((u >> 8) & 255)]. Nothing for n <= 0.
struct TexWalk {
    const wPixel32* tex;
    uint32_t u, v;
    uint32_t du, dv;
};

// dst = texel.
void TexSpan_ref(wPixel32* dst, int n, TexWalk t);
void TexSpan_sse2(wPixel32* dst, int n, TexWalk t);
inline void TexSpan(wPixel32* dst, int n, TexWalk t) { TexSpan_sse2(dst, n, t); }

// dst = min(255, dst + texel), per byte.
void TexAddsSpan_ref(wPixel32* dst, int n, TexWalk t);
void TexAddsSpan_sse2(wPixel32* dst, int n, TexWalk t);
inline void TexAddsSpan(wPixel32* dst, int n, TexWalk t) { TexAddsSpan_sse2(dst, n, t); }

// dst = min(255, min(255, t1 + t2) + dst), per byte.
void TexTexAddsSpan_ref(wPixel32* dst, int n, TexWalk t1, TexWalk t2);
void TexTexAddsSpan_sse2(wPixel32* dst, int n, TexWalk t1, TexWalk t2);
inline void TexTexAddsSpan(wPixel32* dst, int n, TexWalk t1, TexWalk t2) { TexTexAddsSpan_sse2(dst, n, t1, t2); }
