#include "gfx/gridmap_rows.h"

#include <emmintrin.h>

#include <cstring>
#include <type_traits>

namespace {
int32_t WrapAdd(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
unsigned LevelIndex(int32_t I) { return I < 0 ? 0u : I > 255 ? 255u : unsigned(I); }

uint32_t Load32(const wPixel32* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

// Four gathered texels times four brightness levels (words, already 0..255), one pmullw per pair
// of pixels.
// Four texels times the words of w01 (pixels 0 and 1) and w23 (pixels 2 and 3).
inline void ScaleFourBy(wPixel32* dst, __m128i px, __m128i w01, __m128i w23) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), w01), 8);
    __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), w23), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
}

inline void ScaleFour(wPixel32* dst, __m128i px, __m128i levels32) {
    __m128i l16 = _mm_packs_epi32(levels32, levels32);   // l0 l1 l2 l3 l0 l1 l2 l3
    __m128i pairs = _mm_unpacklo_epi16(l16, l16);         // l0 l0 l1 l1 l2 l2 l3 l3
    ScaleFourBy(dst, px, _mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs));
}

// Four 32-bit brightness values held to 0..255: the signed 16-bit saturation keeps the side
// each value lies on, then the word clamp finishes it.
inline __m128i ClampLevels(__m128i I) {
    __m128i w = _mm_packs_epi32(I, I);
    w = _mm_min_epi16(_mm_max_epi16(w, _mm_setzero_si128()), _mm_set1_epi16(255));
    return _mm_unpacklo_epi16(w, _mm_setzero_si128());
}

// Written out rather than looped: a four-step loop gets vectorised into index shuffles that
// cost more than the four scalar index computations they replace.
template <class Texels>
inline __m128i GatherFour(Texels texel, uint32_t& u, uint32_t& v, uint32_t du, uint32_t dv) {
    const uint32_t w0 = Load32(&texel(u, v));
    const uint32_t w1 = Load32(&texel(u + du, v + dv));
    const uint32_t w2 = Load32(&texel(u + 2 * du, v + 2 * dv));
    const uint32_t w3 = Load32(&texel(u + 3 * du, v + 3 * dv));
    u += 4 * du;
    v += 4 * dv;
    return _mm_set_epi32(int(w3), int(w2), int(w1), int(w0));
}

uint32_t GridIndex(uint32_t maskX, uint32_t maskY, uint32_t u, uint32_t v) {
    return (v & maskY) + (uint32_t(int32_t(u) >> 8) & maskX);
}

// Every index names a pixel of one array: the index is the offset. The fields are copied so that
// the compiler keeps them in registers across the stores to the destination.
struct DirectTexels {
    const wPixel32* bits;
    uint32_t maskX, maskY;
    explicit DirectTexels(const GridTexture& t) : bits(t.bits), maskX(t.maskX), maskY(t.maskY) {}
    const wPixel32& operator()(uint32_t u, uint32_t v) const { return bits[GridIndex(maskX, maskY, u, v)]; }
};

// An index past the pixels wraps around them; rows are reached through the pitch.
struct BoundedTexels {
    const wPixel32* bits;
    uint32_t maskX, maskY, count, columnMask, width;
    int rowShift;
    long pitch;
    explicit BoundedTexels(const GridTexture& t)
        : bits(t.bits), maskX(t.maskX), maskY(t.maskY), count(t.count), columnMask(t.columnMask),
          width(uint32_t(t.width)), rowShift(t.rowShift), pitch(t.pitch) {}
    const wPixel32& operator()(uint32_t u, uint32_t v) const {
        uint32_t i = GridIndex(maskX, maskY, u, v);
        if (i >= count) i %= count;
        if (rowShift >= 0) return bits[long(i >> rowShift) * pitch + (i & columnMask)];
        return bits[long(i / width) * pitch + i % width];
    }
};

// Runs a row body with the texel reader that suits t, chosen once per row. The bodies take
// everything by value, so the loop state stays in registers.
template <class Body, class... Args>
inline void WithTexels(const GridTexture& t, Body body, Args... args) {
    if (t.bounded)
        body(BoundedTexels(t), args...);
    else
        body(DirectTexels(t), args...);
}

// The brightness of the 16-pixel cells never steps to 0 or below: it stays where it is.
int32_t Step16(int32_t I, int32_t dI) {
    int32_t next = WrapAdd(I, dI);
    return next > 0 ? next : I;
}

struct PlainRow {
    template <class Texels>
    void operator()(Texels texel, wPixel32* dst, int n, uint32_t u, uint32_t v, uint32_t du,
                    uint32_t dv) const {
        for (int x = 0; x < n; x++, u += du, v += dv) dst[x] = texel(u, v);
    }
};

// Pixels x to n - 1 one at a time; Step moves the brightness after each pixel.
template <int32_t (*Step)(int32_t, int32_t), wPixel32 (*Scale)(wPixel32, uint64_t), class Texels>
void IntensityPixels(Texels texel, wPixel32* dst, int x, int n, uint32_t u, uint32_t v, uint32_t du,
                     uint32_t dv, int32_t I, int32_t dI) {
    for (; x < n; x++, u += du, v += dv, I = Step(I, dI))
        dst[x] = Scale(texel(u, v), LevelWord(LevelIndex(I)));
}

// The scalar references of both intensity rules.
template <int32_t (*Step)(int32_t, int32_t)>
struct IntensityRowRef {
    template <class Texels>
    void operator()(Texels texel, wPixel32* dst, int n, uint32_t u, uint32_t v, uint32_t du,
                    uint32_t dv, int32_t I, int32_t dI) const {
        IntensityPixels<Step, ScalePixel_ref>(texel, dst, 0, n, u, v, du, dv, I, dI);
    }
};

struct IntensiteRowSse2 {
    template <class Texels>
    void operator()(Texels texel, wPixel32* dst, int n, uint32_t u, uint32_t v, uint32_t du,
                    uint32_t dv, int32_t I, int32_t dI) const {
        int x = 0;
        // The brightness of four pixels at once: I + k * dI, wrapping like the scalar steps.
        __m128i Iv = _mm_add_epi32(_mm_set1_epi32(I), _mm_set_epi32(int32_t(3u * uint32_t(dI)),
                                   int32_t(2u * uint32_t(dI)), dI, 0));
        const __m128i step4 = _mm_set1_epi32(int32_t(4u * uint32_t(dI)));
        for (; x + 4 <= n; x += 4, Iv = _mm_add_epi32(Iv, step4)) {
            __m128i px = GatherFour(texel, u, v, du, dv);
            ScaleFour(dst + x, px, ClampLevels(Iv));
        }
        IntensityPixels<WrapAdd, ScalePixel_sse2>(texel, dst, x, n, u, v, du, dv, _mm_cvtsi128_si32(Iv),
                                                  dI);
    }
};

// A whole row of an 8-pixel cell: both groups of four written out and their brightness clamped
// together, without the tail of the general row.
struct IntensiteRow8Sse2 {
    template <class Texels>
    void operator()(Texels texel, wPixel32* dst, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                    int32_t I, int32_t dI) const {
        const uint32_t d = uint32_t(dI);
        const __m128i I0 = _mm_add_epi32(_mm_set1_epi32(I), _mm_set_epi32(int32_t(3u * d), int32_t(2u * d), dI, 0));
        const __m128i I1 = _mm_add_epi32(I0, _mm_set1_epi32(int32_t(4u * d)));
        // Eight brightness words held to 0..255 (see ClampLevels), each spread over its pixel.
        __m128i l = _mm_packs_epi32(I0, I1);
        l = _mm_min_epi16(_mm_max_epi16(l, _mm_setzero_si128()), _mm_set1_epi16(255));
        const __m128i lo = _mm_unpacklo_epi16(l, l), hi = _mm_unpackhi_epi16(l, l);
        const __m128i px0 = GatherFour(texel, u, v, du, dv);
        const __m128i px1 = GatherFour(texel, u, v, du, dv);
        ScaleFourBy(dst, px0, _mm_unpacklo_epi32(lo, lo), _mm_unpackhi_epi32(lo, lo));
        ScaleFourBy(dst + 4, px1, _mm_unpacklo_epi32(hi, hi), _mm_unpackhi_epi32(hi, hi));
    }
};

struct Intensite16RowSse2 {
    template <class Texels>
    void operator()(Texels texel, wPixel32* dst, int n, uint32_t u, uint32_t v, uint32_t du,
                    uint32_t dv, int32_t I, int32_t dI) const {
        int x = 0;
        for (; x + 4 <= n; x += 4) {
            int32_t level[4];
            for (int k = 0; k < 4; k++, I = Step16(I, dI)) level[k] = I;
            __m128i px = GatherFour(texel, u, v, du, dv);
            ScaleFour(dst + x, px, ClampLevels(_mm_set_epi32(level[3], level[2], level[1], level[0])));
        }
        IntensityPixels<Step16, ScalePixel_sse2>(texel, dst, x, n, u, v, du, dv, I, dI);
    }
};
// The rows of a cell with the brightness stepped per row (MapCellIntensite), each drawn by Row.
int32_t Div8(int32_t d) { return d / 8; }
int32_t Sub32(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }

// Row draws n pixels; Row8, when there is one, a whole row of 8 (most cells).
struct NoRow8 {};
template <class Row, class Row8 = NoRow8>
struct CellIntensiteRows {
    template <class Texels>
    void operator()(Texels texel, wPixel32* dst, long pitch, int n, int m, CellIntensite c) const {
        for (int y = 0; y < m; y++, dst += pitch) {
            const uint32_t du = uint32_t(Div8(Sub32(c.uR, c.uL))), dv = uint32_t(Div8(Sub32(c.vR, c.vL)));
            const int32_t dI = Div8(Sub32(c.IR, c.IL));
            if constexpr (!std::is_same_v<Row8, NoRow8>) {
                if (n == 8)
                    Row8{}(texel, dst, uint32_t(c.uL), uint32_t(c.vL), du, dv, c.IL, dI);
                else
                    Row{}(texel, dst, n, uint32_t(c.uL), uint32_t(c.vL), du, dv, c.IL, dI);
            } else {
                Row{}(texel, dst, n, uint32_t(c.uL), uint32_t(c.vL), du, dv, c.IL, dI);
            }
            c.uL = WrapAdd(c.uL, c.duL);
            c.vL = WrapAdd(c.vL, c.dvL);
            c.uR = WrapAdd(c.uR, c.duR);
            c.vR = WrapAdd(c.vR, c.dvR);
            c.IL = WrapAdd(c.IL, c.dIL);
            c.IR = WrapAdd(c.IR, c.dIR);
        }
    }
};
}  // namespace

GridTexture MakeGridTexture(const wPixel32* bits, int width, int height, int pitch, uint32_t maskX,
                            uint32_t maskY) {
    GridTexture t;
    if (!bits || width <= 0 || height <= 0) return t;
    t.bits = bits;
    t.maskX = maskX;
    t.maskY = maskY;
    t.count = uint32_t(width) * uint32_t(height);   // the pool holds at most 2^28 pixels
    t.width = width;
    t.pitch = pitch;
    const bool contiguous = pitch == width || height == 1;
    t.bounded = !contiguous || uint64_t(maskX) + maskY >= t.count;
    if (contiguous) {   // one array: the row part of any index below count is 0
        t.rowShift = 30;
        t.columnMask = ~0u;
    } else if ((width & (width - 1)) == 0) {
        t.rowShift = 0;
        while ((1 << t.rowShift) < width) t.rowShift++;
        t.columnMask = uint32_t(width - 1);
    } else {
        t.rowShift = -1;
    }
    return t;
}

wPixel32 ScalePixel_ref(wPixel32 p, uint64_t w) {
    auto ch = [w](uint8_t byte, int k) { return uint8_t((byte * uint16_t(w >> (16 * k))) >> 8 & 0xFF); };
    return wPixel32{ch(p.b, 0), ch(p.g, 1), ch(p.r, 2), ch(p.a, 3)};
}

wPixel32 ScalePixel_sse2(wPixel32 p, uint64_t w) {
    const __m128i zero = _mm_setzero_si128();
    __m128i px = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p.Word())), zero);
    __m128i wv = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&w));
    __m128i r = _mm_srli_epi16(_mm_mullo_epi16(px, wv), 8);
    return wPixel32::FromWord(uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(r, zero))));
}

wPixel32 ScalePixel(wPixel32 p, uint64_t w) { return ScalePixel_sse2(p, w); }

void MapRow(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v, uint32_t du, uint32_t dv) {
    WithTexels(t, PlainRow{}, dst, n, u, v, du, dv);
}

void MapRowIntensite_ref(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v, uint32_t du,
                         uint32_t dv, int32_t I, int32_t dI) {
    WithTexels(t, IntensityRowRef<WrapAdd>{}, dst, n, u, v, du, dv, I, dI);
}

void MapRowIntensite_sse2(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v, uint32_t du,
                          uint32_t dv, int32_t I, int32_t dI) {
    WithTexels(t, IntensiteRowSse2{}, dst, n, u, v, du, dv, I, dI);
}

void MapRowIntensite(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v, uint32_t du,
                     uint32_t dv, int32_t I, int32_t dI) {
    MapRowIntensite_sse2(dst, n, t, u, v, du, dv, I, dI);
}

void MapCellIntensite_ref(wPixel32* dst, long pitch, int n, int m, const GridTexture& t, CellIntensite c) {
    WithTexels(t, CellIntensiteRows<IntensityRowRef<WrapAdd>>{}, dst, pitch, n, m, c);
}

void MapCellIntensite_sse2(wPixel32* dst, long pitch, int n, int m, const GridTexture& t, CellIntensite c) {
    WithTexels(t, CellIntensiteRows<IntensiteRowSse2, IntensiteRow8Sse2>{}, dst, pitch, n, m, c);
}

void MapCellIntensite(wPixel32* dst, long pitch, int n, int m, const GridTexture& t, CellIntensite c) {
    MapCellIntensite_sse2(dst, pitch, n, m, t, c);
}

void MapRow16Intensite_ref(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v, uint32_t du,
                           uint32_t dv, int32_t I, int32_t dI) {
    WithTexels(t, IntensityRowRef<Step16>{}, dst, n, u, v, du, dv, I, dI);
}

void MapRow16Intensite_sse2(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v,
                            uint32_t du, uint32_t dv, int32_t I, int32_t dI) {
    WithTexels(t, Intensite16RowSse2{}, dst, n, u, v, du, dv, I, dI);
}

void MapRow16Intensite(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v, uint32_t du,
                       uint32_t dv, int32_t I, int32_t dI) {
    MapRow16Intensite_sse2(dst, n, t, u, v, du, dv, I, dI);
}
