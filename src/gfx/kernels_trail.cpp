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

// One pixel o of each lane's trail T: returns the new pixel and moves T on.
inline __m128i AddsStep(__m128i o, __m128i& T, __m128i P) {
    T = _mm_subs_epu8(_mm_adds_epu8(T, o), P);
    return T;
}
inline __m128i OrStep(__m128i o, __m128i& T, __m128i P) {
    const __m128i out = _mm_adds_epu8(o, T);
    T = _mm_subs_epu8(_mm_or_si128(T, o), P);
    return out;
}

// Rows of four pixels a..d become columns and back (a 4x4 transpose of 32-bit lanes).
inline void Transpose(__m128i& a, __m128i& b, __m128i& c, __m128i& d) {
    const __m128i ab0 = _mm_unpacklo_epi32(a, b), cd0 = _mm_unpacklo_epi32(c, d);
    const __m128i ab1 = _mm_unpackhi_epi32(a, b), cd1 = _mm_unpackhi_epi32(c, d);
    a = _mm_unpacklo_epi64(ab0, cd0);
    b = _mm_unpackhi_epi64(ab0, cd0);
    c = _mm_unpacklo_epi64(ab1, cd1);
    d = _mm_unpackhi_epi64(ab1, cd1);
}

// Pixels from to n - 1 of a row, one at a time, with the row's trail in the lowest lane of t.
template <__m128i (*Step)(__m128i, __m128i&, __m128i)>
void TrailFrom(wPixel32* row, int from, int n, __m128i t, const uint64_t* pattern) {
    const __m128i P = _mm_cvtsi32_si128(int32_t(uint32_t(*pattern)));
    for (int i = from; i < n; i++) Store1(row + i, Step(Load1(row + i), t, P));
}

// Four rows at a time, lane k trailing row k: blocks of four pixels are turned into columns,
// trailed column after column and turned back. The last pixels of those rows, and the rows left
// over, go one pixel at a time.
template <__m128i (*Step)(__m128i, __m128i&, __m128i)>
void TrailRows(wPixel32* first, long pitch, int rows, int n, const uint64_t* pattern) {
    const __m128i P = _mm_set1_epi32(int32_t(uint32_t(*pattern)));
    int y = 0;
    for (; y + 4 <= rows; y += 4) {
        wPixel32* r[4] = {first + y * pitch, first + (y + 1) * pitch, first + (y + 2) * pitch,
                          first + (y + 3) * pitch};
        __m128i T = _mm_setzero_si128();
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            __m128i a = Load4(r[0] + i), b = Load4(r[1] + i), c = Load4(r[2] + i), d = Load4(r[3] + i);
            Transpose(a, b, c, d);
            a = Step(a, T, P);
            b = Step(b, T, P);
            c = Step(c, T, P);
            d = Step(d, T, P);
            Transpose(a, b, c, d);
            Store4(r[0] + i, a);
            Store4(r[1] + i, b);
            Store4(r[2] + i, c);
            Store4(r[3] + i, d);
        }
        for (int k = 0; k < 4; k++, T = _mm_srli_si128(T, 4)) TrailFrom<Step>(r[k], i, n, T, pattern);
    }
    for (; y < rows; y++) TrailFrom<Step>(first + y * pitch, 0, n, _mm_setzero_si128(), pattern);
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
    TrailFrom<AddsStep>(row, 0, n, _mm_setzero_si128(), pattern);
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
    TrailFrom<OrStep>(row, 0, n, _mm_setzero_si128(), pattern);
}

void TraineeAddsRows_ref(wPixel32* first, long pitch, int rows, int n, const uint64_t* pattern) {
    for (int y = 0; y < rows; y++) TraineeAddsRow_ref(first + y * pitch, n, pattern);
}

void TraineeAddsRows_sse2(wPixel32* first, long pitch, int rows, int n, const uint64_t* pattern) {
    TrailRows<AddsStep>(first, pitch, rows, n, pattern);
}

void TraineeOrRows_ref(wPixel32* first, long pitch, int rows, int n, const uint64_t* pattern) {
    for (int y = 0; y < rows; y++) TraineeOrRow_ref(first + y * pitch, n, pattern);
}

void TraineeOrRows_sse2(wPixel32* first, long pitch, int rows, int n, const uint64_t* pattern) {
    TrailRows<OrStep>(first, pitch, rows, n, pattern);
}
