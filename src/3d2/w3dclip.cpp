// Near-plane clipping: the hand-off from a render list to the sort list. Triangles crossing
// info3d.zNear are cut there; the pieces beyond it are built in info3d's clip mesh.
#include "3d2/w3dgeneral.h"
#include "utils/ftoi.h"
#include "utils/werreur.h"

namespace {
// A NaN depth fails the test too, so it counts as near.
inline bool Near(const w3dPointPoly* p, float zNear) { return !(p->tpos.z >= zNear); }

// Slots (a, b, c) become (0, 1, 2), each vertex keeping its texture coordinates.
void Turn(w3dPolygon& t, int a, int b, int c) {
    // The three entries are read before any is written, so overlapping slots keep their old
    // values: Turn(1, 2, 0) on (a, b, c) gives (b, c, a).
    auto turn = [=](auto* s) {
        const auto v0 = s[a], v1 = s[b], v2 = s[c];
        s[0] = v0;
        s[1] = v1;
        s[2] = v2;
    };
    turn(t.p);
    turn(t.tex1u);
    turn(t.tex1v);
    turn(t.tex2u);
    turn(t.tex2v);
}

// A new vertex at depth zNear, projected as the transform would at that depth.
void PlaceAtNear(w3dPointPoly& p, double x, double y, float z) {
    p.tpos = vector(static_cast<float>(x), static_cast<float>(y), z);
    // f is zoom * 65536 / z, so coordinates come out in 16.16: with zoom 1 at z 2, f is 32768 and
    // x = 1 lands half a pixel right of xc.
    const float f = static_cast<float>(double(static_cast<float>(1.0 / z)) * info3d.zoom * 65536.0);
    p.sx = FtoI(double(f) * p.tpos.x + double(info3d.xc) * 65536.0);
    p.sy = FtoI(double(f) * p.tpos.y + double(info3d.yc) * 65536.0);
}

// Two new vertices from the clip mesh; the capacity is tested before anything is written.
w3dPointPoly* NewPoints() {
    w3dMeshPoly& m = *info3d.clipMesh;
    if (m.nbpt + 2 > m.NbPtMax) wErreur("plus de place pour le clip");
    w3dPointPoly* p = &m.pt[m.nbpt];
    m.nbpt += 2;
    return p;
}

// n new triangles from the clip mesh, each taking what it keeps of the source.
w3dPolygon* NewPolys(int n, const w3dPolygon& src) {
    w3dMeshPoly& m = *info3d.clipMesh;
    if (m.nbpoly + n > m.NbPolyMax) wErreur("plus de place pour le clip");
    w3dPolygon* t = &m.poly[m.nbpoly];
    m.nbpoly += n;
    for (int i = 0; i < n; i++) {
        t[i].RenderFunc = src.RenderFunc;
        t[i].rendu = src.rendu;
        t[i].side = src.side;
        t[i].color = src.color;
        t[i].normal = src.normal;
        t[i].tnormal = src.tnormal;
        // Every piece sorts at depth zNear (key 2 for zNear 2), not by the sum of its depths as an
        // unclipped triangle does.
        t[i].key = FtoI(info3d.zNear);
    }
    return t;
}

// a and b are complementary weights in the clip code, so Lerp(0, 0.25, 100, 0.75) is 75.
inline int Lerp(int e0, float a, int e1, float b) { return FtoI(double(e0) * a + double(e1) * b); }
}  // namespace

void w3dPolygon::GlobalAddClip() {
    const float zNear = info3d.zNear;
    // The key is the sum of the three depths, truncated: depths 3.5, 4 and 5 give 12.
    key = FtoI(double(p[0]->tpos.z) + double(p[1]->tpos.z) + double(p[2]->tpos.z));
    // Each vertex nearer than zNear sets one bit. The turns put the single near vertex (flags 1,
    // 2, 4) or the single far vertex (flags 6, 3, 5) in slot 0, as ClipCas1 and ClipCas2 expect;
    // e.g. flags 2 turns (1, 2, 0), so the old vertex 1 comes first. The turn stays on this
    // triangle.
    const int flags = Near(p[0], zNear) + 2 * Near(p[1], zNear) + 4 * Near(p[2], zNear);
    switch (flags) {
        case 0: info3d.sortList.AddItem(this); break;
        case 1: ClipCas1(); break;
        case 2: Turn(*this, 1, 2, 0); ClipCas1(); break;
        case 4: Turn(*this, 2, 0, 1); ClipCas1(); break;
        case 6: ClipCas2(); break;
        case 3: Turn(*this, 2, 0, 1); ClipCas2(); break;
        case 5: Turn(*this, 1, 2, 0); ClipCas2(); break;
        default: break;   // wholly nearer than zNear: not drawn
    }
}

// Vertex 0 is near; 1 and 2 are far. A and B are where edges 0-1 and 0-2 cross zNear, and the quad
// p1, p2, B, A is queued as two triangles. With v0.z 0, v1.z 4 and zNear 2, q and s are both 0.5,
// so A and its texture coordinates sit at the edge's midpoint.
void w3dPolygon::ClipCas1() {
    const float z = info3d.zNear;
    const vector &v0 = p[0]->tpos, &v1 = p[1]->tpos, &v2 = p[2]->tpos;
    const float c = 1.0f / (v1.z - v0.z), d = 1.0f / (v2.z - v0.z);
    const float q = (v1.z - z) * c, s = (z - v0.z) * c;
    const float r = (v2.z - z) * d, t = (z - v0.z) * d;

    w3dPointPoly* A = NewPoints();
    w3dPointPoly* B = A + 1;
    w3dPolygon* P = NewPolys(2, *this);
    PlaceAtNear(*A, double(q) * v0.x + double(s) * v1.x, double(q) * v0.y + double(s) * v1.y, z);
    PlaceAtNear(*B, double(r) * v0.x + double(t) * v2.x, double(r) * v0.y + double(t) * v2.y, z);

    P[0].p[0] = p[1];
    P[0].p[1] = p[2];
    P[0].p[2] = A;
    P[1].p[0] = A;
    P[1].p[1] = p[2];
    P[1].p[2] = B;
    int* const src[4] = {tex1u, tex1v, tex2u, tex2v};
    int* const dst0[4] = {P[0].tex1u, P[0].tex1v, P[0].tex2u, P[0].tex2v};
    int* const dst1[4] = {P[1].tex1u, P[1].tex1v, P[1].tex2u, P[1].tex2v};
    for (int k = 0; k < 4; k++) {
        const int* e = src[k];
        const int onA = Lerp(e[0], q, e[1], s);
        dst0[k][0] = e[1];
        dst0[k][1] = e[2];
        dst0[k][2] = onA;
        dst1[k][0] = onA;
        dst1[k][1] = e[2];
        dst1[k][2] = Lerp(e[0], r, e[2], t);
    }
    // Only the pieces are added; the source triangle itself is not.
    info3d.sortList.AddItem(&P[0]);
    info3d.sortList.AddItem(&P[1]);
}

// Vertex 0 is far; 1 and 2 are near. Only the corner beyond zNear is kept, as the triangle B, p0,
// A. With v0.z 6, v1.z 0 and zNear 2, s is 1/3 and q is 2/3, giving A.z = 2.
void w3dPolygon::ClipCas2() {
    const float z = info3d.zNear;
    const vector &v0 = p[0]->tpos, &v1 = p[1]->tpos, &v2 = p[2]->tpos;
    const float c = 1.0f / (v0.z - v1.z), d = 1.0f / (v0.z - v2.z);
    const float s = (z - v1.z) * c, q = (v0.z - z) * c;
    const float t = (z - v2.z) * d, r = (v0.z - z) * d;

    w3dPointPoly* A = NewPoints();
    w3dPointPoly* B = A + 1;
    w3dPolygon* P = NewPolys(1, *this);
    PlaceAtNear(*A, double(s) * v0.x + double(q) * v1.x, double(s) * v0.y + double(q) * v1.y, z);
    PlaceAtNear(*B, double(t) * v0.x + double(r) * v2.x, double(t) * v0.y + double(r) * v2.y, z);

    P->p[0] = B;
    P->p[1] = p[0];
    P->p[2] = A;
    int* const src[4] = {tex1u, tex1v, tex2u, tex2v};
    int* const dst[4] = {P->tex1u, P->tex1v, P->tex2u, P->tex2v};
    for (int k = 0; k < 4; k++) {
        const int* e = src[k];
        dst[k][0] = Lerp(e[0], t, e[2], r);
        dst[k][1] = e[0];
        dst[k][2] = Lerp(e[0], s, e[1], q);
    }
    info3d.sortList.AddItem(P);
}
