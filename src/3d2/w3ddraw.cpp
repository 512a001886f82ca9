// The triangle drawers: row and span walking over the scanner's set-up, with flat, additive
// and affine-textured span kernels. All fixed-point arithmetic wraps at 32 bits.
#include <cstdint>

#include "3d2/w3dgeneral.h"
#include "3d2/w3dpolyscanner.h"
#include "3d2/w3drendu.h"
#include "gfx/kernels_add.h"
#include "gfx/kernels_fill.h"
#include "gfx/kernels_texspan.h"
#include "utils/ftoi.h"

namespace {
using Run = w3dPolyScanner::w3dRun;

inline int32_t Add(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
inline int32_t Sub(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }
inline int32_t Mul(int32_t a, int32_t b) { return int32_t(uint32_t(int64_t(a) * b)); }

// A value carried down an edge: its slope per row and its value at the first sampled row,
// x = start + (prestep >> 8) * (slope >> 8) (an 8.8 by 8.8 product).
struct Walk {
    int32_t value, step;
};

inline Walk Start(const Run& r, int start, int end) {
    const int32_t step = FtoI((double(end) - double(start)) * double(r.invHeight));
    return Walk{Add(start, Mul(r.prestep >> 8, step >> 8)), step};
}

inline Walk EdgeX(const Run& r) { return Start(r, r.pt1->sx, r.pt2->sx); }

// One texture's coordinates on the left edge and its horizontal steps.
struct TexEdge {
    const int* u;
    const int* v;
    const wPixel32* bits;
    Walk eu, ev;
    int32_t deltau, deltav;

    void StartEdge(const Run& r) {
        eu = Start(r, u[r.pt1i], u[r.pt2i]);
        ev = Start(r, v[r.pt1i], v[r.pt2i]);
    }

    // Steps taken at the middle vertex's row: across from the long edge to the middle vertex.
    void Steps(const w3dPolyScanner& sc, const w3dPolygon& poly) {
        const Run& L = sc.sens == 1 ? sc.run0 : sc.run1;
        const int32_t h = Sub(poly.p[sc.i1]->sy, poly.p[sc.i0]->sy) >> 8;
        const int32_t slope = EdgeX(L).step;
        const Walk lu = Start(L, u[L.pt1i], u[L.pt2i]);
        const Walk lv = Start(L, v[L.pt1i], v[L.pt2i]);
        const int32_t xLong = Add(poly.p[sc.i0]->sx, Mul(h, slope >> 8));
        const float f = static_cast<float>(256.0 / (double(poly.p[sc.i1]->sx) - double(xLong)));
        deltau = FtoI(double(Sub(u[sc.i1], Add(u[sc.i0], Mul(h, lu.step >> 8)))) * f);
        deltav = FtoI(double(Sub(v[sc.i1], Add(v[sc.i0], Mul(h, lv.step >> 8)))) * f);
    }

    // The walk of a span whose left edge is at x (16.16), moved to column 0 when x < 0.
    TexWalk Span(int32_t x) const {
        int32_t su = eu.value, sv = ev.value;
        if (x < 0) {
            su = Sub(su, Mul(x >> 8, deltau));
            sv = Sub(sv, Mul(x >> 8, deltav));
        }
        return TexWalk{bits, uint32_t(su >> 8), uint32_t(sv >> 8), uint32_t(deltau), uint32_t(deltav)};
    }

    void Advance() {
        eu.value = Add(eu.value, eu.step);
        ev.value = Add(ev.value, ev.step);
    }
};

// Walks the rows of the triangle and calls span(dst, n, leftX, tex) for each non-empty span,
// clipped to the destination. NTex texture coordinate sets follow the left edge.
template <int NTex, class SpanFn>
void ScanTriangle(w3dPolygon& poly, TexEdge* tex, SpanFn span) {
    w3dPolyScanner sc(&poly);
    if (sc.sens == -1) return;
    for (int t = 0; t < NTex; t++) tex[t].Steps(sc, poly);

    const int width = info3d.width;
    Walk left = EdgeX(sc.run0), right = EdgeX(sc.run1);
    for (int t = 0; t < NTex; t++) tex[t].StartEdge(sc.run0);

    for (int seg = 0; seg < sc.nbrun; seg++) {
        int yStart = sc.y0, yEnd = sc.y1;
        if (seg == 1) {
            yStart = sc.y1;
            yEnd = sc.y2;
            if (sc.sens == 1) {
                right = EdgeX(sc.run2);
            } else {
                left = EdgeX(sc.run2);
                for (int t = 0; t < NTex; t++) tex[t].StartEdge(sc.run2);
            }
        }
        for (int y = yStart; y < yEnd; y++) {
            const int xl = left.value >> 16 < 0 ? 0 : left.value >> 16;
            const int xr = right.value >> 16 < width ? right.value >> 16 : width;
            if (xr > xl) span(info3d.bits + long(y) * info3d.pitch + xl, xr - xl, left.value, tex);
            left.value = Add(left.value, left.step);
            right.value = Add(right.value, right.step);
            for (int t = 0; t < NTex; t++) tex[t].Advance();
        }
    }
}

// The near-plane clipper keeps depths at 2 or more; a triangle nearer than 1 (or NaN) drawn
// directly is refused by the drawers that have this guard.
bool TooNear(const w3dPolygon& p) {
    return !(p.p[0]->tpos.z >= 1.0f) || !(p.p[1]->tpos.z >= 1.0f) || !(p.p[2]->tpos.z >= 1.0f);
}

// The kernels address a 256x256 texture of pitch 256; anything else is not drawn.
const wPixel32* TextureBits(const wSurface32* t) {
    if (!t || !t->bits || t->width != 256 || t->height != 256 || t->pitch != 256) return nullptr;
    return t->bits;
}

TexEdge Coordinates(const int* u, const int* v, const wPixel32* bits) {
    TexEdge e{};
    e.u = u;
    e.v = v;
    e.bits = bits;
    return e;
}
}  // namespace

void w3dPolygon::DrawFilaire() {
    wSurface32* d = info3d.dest;
    d->DrawLine(p[0]->sx >> 16, p[0]->sy >> 16, p[1]->sx >> 16, p[1]->sy >> 16, color);
    d->DrawLine(p[2]->sx >> 16, p[2]->sy >> 16, p[1]->sx >> 16, p[1]->sy >> 16, color);
    d->DrawLine(p[0]->sx >> 16, p[0]->sy >> 16, p[2]->sx >> 16, p[2]->sy >> 16, color);
}

void w3dPolygon::DrawFlat() {
    if (TooNear(*this)) return;
    const wPixel32 c = color;
    ScanTriangle<0>(*this, nullptr, [c](wPixel32* dst, int n, int32_t, TexEdge*) { FillRow(dst, c, n); });
}

void w3dPolygon::DrawFlatAdds() {
    const wPixel32 c = color;
    ScanTriangle<0>(*this, nullptr, [c](wPixel32* dst, int n, int32_t, TexEdge*) { AddsColorRow(dst, c, n); });
}

void w3dPolygon::DrawTexture() { DrawTexture(rendu ? rendu->texture : nullptr); }
void w3dPolygon::DrawTextureAdds() { DrawTextureAdds(rendu ? rendu->texture : nullptr); }
void w3dPolygon::DrawMultiTextureAddsAdds() {
    DrawMultiTextureAddsAdds(rendu ? rendu->texture : nullptr, rendu ? rendu->texture2 : nullptr);
}

void w3dPolygon::DrawTexture(const wSurface32* texture) {
    if (TooNear(*this)) return;
    const wPixel32* bits = TextureBits(texture);
    if (!bits) return;
    TexEdge tex[1] = {Coordinates(tex1u, tex1v, bits)};
    ScanTriangle<1>(*this, tex, [](wPixel32* dst, int n, int32_t x, TexEdge* t) { TexSpan(dst, n, t[0].Span(x)); });
}

void w3dPolygon::DrawTextureAdds(const wSurface32* texture) {
    if (TooNear(*this)) return;
    const wPixel32* bits = TextureBits(texture);
    if (!bits) return;
    TexEdge tex[1] = {Coordinates(tex1u, tex1v, bits)};
    ScanTriangle<1>(*this, tex,
                    [](wPixel32* dst, int n, int32_t x, TexEdge* t) { TexAddsSpan(dst, n, t[0].Span(x)); });
}

void w3dPolygon::DrawMultiTextureAddsAdds(const wSurface32* texture, const wSurface32* texture2) {
    if (TooNear(*this)) return;
    const wPixel32* bits1 = TextureBits(texture);
    const wPixel32* bits2 = TextureBits(texture2);
    if (!bits1 || !bits2) return;
    TexEdge tex[2] = {Coordinates(tex1u, tex1v, bits1), Coordinates(tex2u, tex2v, bits2)};
    ScanTriangle<2>(*this, tex, [](wPixel32* dst, int n, int32_t x, TexEdge* t) {
        TexTexAddsSpan(dst, n, t[0].Span(x), t[1].Span(x));
    });
}

void w3dDrawFilaire(w3dItem* i) { static_cast<w3dPolygon*>(i)->DrawFilaire(); }
void w3dDrawFlat(w3dItem* i) { static_cast<w3dPolygon*>(i)->DrawFlat(); }
void w3dDrawFlatAdds(w3dItem* i) { static_cast<w3dPolygon*>(i)->DrawFlatAdds(); }
void w3dDrawTexture(w3dItem* i) { static_cast<w3dPolygon*>(i)->DrawTexture(); }
void w3dDrawTextureAdds(w3dItem* i) { static_cast<w3dPolygon*>(i)->DrawTextureAdds(); }
void w3dDrawMultiTextureAddsAdds(w3dItem* i) { static_cast<w3dPolygon*>(i)->DrawMultiTextureAddsAdds(); }
