#include "gfx/kernels_fill.h"
#include "gfx/sse2_pixels.h"

void FillRow_ref(wPixel32* dst, wPixel32 color, int n) {
    for (int i = 0; i < n; i++) dst[i] = color;
}

// Rows of up to 8 pixels (the rows of small triangles) take two stores that may overlap, rather
// than loops whose exits, at a new length each row, are hard to predict; so does the tail of a
// longer row.
void FillRow_sse2(wPixel32* dst, wPixel32 color, int n) {
    const __m128i c = Splat(color);
    if (n <= 8) {
        if (n >= 4) {
            Store4(dst, c);
            Store4(dst + n - 4, c);
        } else if (n >= 2) {
            Store2(dst, c);
            Store2(dst + n - 2, c);
        } else if (n == 1) {
            Store1(dst, c);
        }
        return;
    }
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        Store4(dst + i, c);
        Store4(dst + i + 4, c);
        Store4(dst + i + 8, c);
        Store4(dst + i + 12, c);
    }
    for (; i + 4 <= n; i += 4) Store4(dst + i, c);
    if (i < n) Store4(dst + n - 4, c);
}
