/*
 * Splits each triangle of src into four, appended to m with six vertices of their own: the three
 * corners and three edge points. Each edge point is the sum of an edge's two ends times a factor
 * (v1..v3 for positions, v4..v6 for weights), so 0.5 gives the midpoint. m must already have room
 * for all of them.
 */
#include "3d2/w3dmodelling.h"
#include "utils/werreur.h"

void Subdivide(const w3dMeshPoly& src, w3dMeshPoly& m, float v1, float v2, float v3, float v4,
               float v5, float v6) {
    if (!m.poly || !m.pt) wErreur("mesh non initialisé pour subdivide");
    // The destination never grows: running out of room is fatal instead of writing past it.
    if (long(m.nbpoly) + 4L * src.nbpoly > m.NbPolyMax) wErreur("nbpolymax trop petit");
    if (long(m.nbpt) + 6L * src.nbpoly > m.NbPtMax) wErreur("nbptmax trop petit");

    for (int i = 0; i < src.nbpoly; i++) {
        const w3dPolygon& s = src.poly[i];
        const w3dPointPoly& P0 = *s.p[0];
        const w3dPointPoly& P1 = *s.p[1];
        const w3dPointPoly& P2 = *s.p[2];
        const int k = m.nbpt;
        const int q = m.nbpoly;
        w3dPointPoly* v = m.pt + k;
        v[0].pos = P0.pos, v[0].w = P0.w;
        v[1].pos = P1.pos, v[1].w = P1.w;
        v[2].pos = P2.pos, v[2].w = P2.w;
        v[3].pos = (P0.pos + P1.pos) * v1, v[3].w = (P0.w + P1.w) * v4;
        v[4].pos = (P1.pos + P2.pos) * v2, v[4].w = (P1.w + P2.w) * v5;
        v[5].pos = (P2.pos + P0.pos) * v3, v[5].w = (P2.w + P0.w) * v6;
        // Each of the four starts as a copy of the source triangle, so its other fields carry over
        // before SetPoly ties it to the new vertices.
        for (int j = 0; j < 4; j++) m.poly[q + j] = s;
        m.SetPoly(q, k, k + 3, k + 5);
        m.SetPoly(q + 1, k + 1, k + 4, k + 3);
        m.SetPoly(q + 2, k + 2, k + 5, k + 4);
        m.SetPoly(q + 3, k + 3, k + 4, k + 5);
        m.nbpoly += 4;
        m.nbpt += 6;
    }
}
