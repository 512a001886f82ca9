#include "gfx/kernels_trail.h"
#include "gfx/sse2_pixels.h"

namespace {
inline uint8_t SatAdd(uint8_t a, uint8_t b) { return uint8_t(a + b > 255 ? 255 : a + b); }
inline uint8_t SatSub(uint8_t a, uint8_t b) { return uint8_t(a > b ? a - b : 0); }

inline void Bytes(wPixel32 p, uint8_t out[4]) { std::memcpy(out, &p, 4); }
inline void DecayBytes(const uint64_t* pattern, uint8_t out[4]) {
    uint32_t low = uint32_t(*pattern);
    std::memcpy(out, &low, 4);
}
}  // namespace

void TraineeAddsRow_ref(wPixel32* row, int n, const uint64_t* pattern) {
    uint8_t P[4], T[4] = {0, 0, 0, 0};
    DecayBytes(pattern, P);
    for (int i = 0; i < n; i++) {
        uint8_t p[4];
        Bytes(row[i], p);
        for (int k = 0; k < 4; k++) T[k] = SatSub(SatAdd(T[k], p[k]), P[k]);
        std::memcpy(&row[i], T, 4);
    }
}

void TraineeAddsRow_sse2(wPixel32* row, int n, const uint64_t* pattern) {
    const __m128i P = _mm_cvtsi32_si128(int32_t(uint32_t(*pattern)));
    __m128i T = _mm_setzero_si128();
    for (int i = 0; i < n; i++) {
        T = _mm_subs_epu8(_mm_adds_epu8(T, Load1(row + i)), P);
        Store1(row + i, T);
    }
}

void TraineeOrRow_ref(wPixel32* row, int n, const uint64_t* pattern) {
    uint8_t P[4], T[4] = {0, 0, 0, 0};
    DecayBytes(pattern, P);
    for (int i = 0; i < n; i++) {
        uint8_t o[4], out[4];
        Bytes(row[i], o);
        for (int k = 0; k < 4; k++) {
            out[k] = SatAdd(o[k], T[k]);
            T[k] = SatSub(uint8_t(T[k] | o[k]), P[k]);
        }
        std::memcpy(&row[i], out, 4);
    }
}

void TraineeOrRow_sse2(wPixel32* row, int n, const uint64_t* pattern) {
    const __m128i P = _mm_cvtsi32_si128(int32_t(uint32_t(*pattern)));
    __m128i T = _mm_setzero_si128();
    for (int i = 0; i < n; i++) {
        __m128i o = Load1(row + i);
        Store1(row + i, _mm_adds_epu8(o, T));
        T = _mm_subs_epu8(_mm_or_si128(T, o), P);
    }
}
