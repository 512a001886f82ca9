#include "gfx/kernels_fill.h"
#include "gfx/sse2_pixels.h"

void FillRow_ref(wPixel32* dst, wPixel32 color, int n) {
    for (int i = 0; i < n; i++) dst[i] = color;
}

void FillRow_sse2(wPixel32* dst, wPixel32 color, int n) {
    const __m128i c = Splat(color);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        Store4(dst + i, c);
        Store4(dst + i + 4, c);
        Store4(dst + i + 8, c);
        Store4(dst + i + 12, c);
    }
    for (; i + 4 <= n; i += 4) Store4(dst + i, c);
    for (; i < n; i++) Store1(dst + i, c);
}
