/*
 * Writes a gradient column two pixels wide. MakeRamp turns the two colours and a 16-bit factor S
 * into per-channel accumulators and steps. RampRef or RampSse2 then writes acc >> 8 to both pixels
 * of each row and adds the step, wrapping modulo 65536. Factor derives S from the float, while
 * GradientColumnByCount uses 65530 / n instead.
 */
#include "gfx/kernels_gradient.h"
#include "gfx/sse2_pixels.h"

#include <cmath>

namespace {
// trunc(f * 65536) reduced modulo 65536, through 64 bits; values no 64-bit integer holds
// (and NaN) give 0, the low bits of the x86 "integer indefinite".
uint16_t Factor(float f) {
    // A float times 65536 is exact in double, so the range test and the truncation see the true
    // product. Example: 1.5 gives 98304, kept as 32768; -0.25 gives -16384, kept as 49152.
    double v = double(f) * 65536.0;
    if (!(v > -9223372036854775808.0 && v < 9223372036854775808.0)) return 0;
    return uint16_t(uint64_t(static_cast<int64_t>(v)));
}

// Rounds toward minus infinity: -1 gives -1, and -513 gives -2.
int FloorDiv512(int v) { return v >= 0 ? v / 512 : -((-v + 511) / 512); }

struct Ramp {
    uint16_t acc[4], step[4];
};

Ramp MakeRamp(wPixel32 c1, wPixel32 c2, uint16_t S) {
    const uint8_t a[4] = {c1.b, c1.g, c1.r, c1.a}, b[4] = {c2.b, c2.g, c2.r, c2.a};
    Ramp r;
    for (int k = 0; k < 4; k++) {
        int D = int(b[k]) - int(a[k]);
        // Example: a channel going from 0 to 255 with S = 16384 gives 255 * 16384 / 512 = 8160, so
        // the step is 16320 and the first rows show 0, 63 and 127.
        r.step[k] = uint16_t(2 * FloorDiv512(D * int(S)));
        r.acc[k] = uint16_t(256 * a[k]);
    }
    return r;
}

void RampRef(wPixel32* dst, Ramp r, int n, int pitch) {
    for (int i = 0; i < n; i++, dst += pitch) {
        wPixel32 p{uint8_t(r.acc[0] >> 8), uint8_t(r.acc[1] >> 8), uint8_t(r.acc[2] >> 8), uint8_t(r.acc[3] >> 8)};
        dst[0] = p;
        dst[1] = p;
        for (int k = 0; k < 4; k++) r.acc[k] = uint16_t(r.acc[k] + r.step[k]);
    }
}

void RampSse2(wPixel32* dst, Ramp r, int n, int pitch) {
    // The four channels twice over, so one pack gives the pixel pair.
    __m128i A = _mm_set_epi16(short(r.acc[3]), short(r.acc[2]), short(r.acc[1]), short(r.acc[0]),
                              short(r.acc[3]), short(r.acc[2]), short(r.acc[1]), short(r.acc[0]));
    __m128i step = _mm_set_epi16(short(r.step[3]), short(r.step[2]), short(r.step[1]), short(r.step[0]),
                                 short(r.step[3]), short(r.step[2]), short(r.step[1]), short(r.step[0]));
    const __m128i z = _mm_setzero_si128();
    for (int i = 0; i < n; i++, dst += pitch) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(_mm_srli_epi16(A, 8), z));
        A = _mm_add_epi16(A, step);
    }
}
}  // namespace

void GradientColumn_ref(wPixel32* dst, wPixel32 c1, wPixel32 c2, int n, int pitch, float f) {
    if (n > 0) RampRef(dst, MakeRamp(c1, c2, Factor(f)), n, pitch);
}

void GradientColumn_sse2(wPixel32* dst, wPixel32 c1, wPixel32 c2, int n, int pitch, float f) {
    if (n > 0) RampSse2(dst, MakeRamp(c1, c2, Factor(f)), n, pitch);
}

void GradientColumnByCount(wPixel32* dst, wPixel32 c1, wPixel32 c2, int n, int pitch) {
    // n = 10 gives S = 6553 and a step of 6526 for a channel going from 0 to 255, so the tenth row
    // shows 229. Any n above 65530 gives S = 0 and a flat column of c1.
    if (n > 0) RampSse2(dst, MakeRamp(c1, c2, uint16_t(65530 / n)), n, pitch);
}
