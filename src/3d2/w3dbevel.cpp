/*
 * Bevels one triangle of a mesh. Its corners are pushed inset along its normal and scaled about
 * their centre by shift + 1 to make three new vertices. Seven triangles appended after the
 * existing ones join these to the old corners and close a cap that keeps the source normal. The
 * source triangle stays.
 */
#include "3d2/w3dmodelling.h"
#include "utils/werreur.h"

void Bevel(w3dMeshPoly& m, int numpoly, float inset, float shift) {
    if (m.NbPolyMax < m.nbpoly + 7) wErreur("nbpolymax trop petit");
    if (m.NbPtMax < m.nbpt + 3) wErreur("nbptmax trop petit");
    if (numpoly < 0 || numpoly >= m.nbpoly) wErreur("Bevel : numpoly hors du mesh");

    const w3dPolygon& T = m.poly[numpoly];
    const vector n = T.normal;
    const int I0 = T.index[0], I1 = T.index[1], I2 = T.index[2];
    const w3dPointPoly* P[3] = {T.p[0], T.p[1], T.p[2]};

    const vector offset = n * inset;
    // 0.333, not a third: the cap's centre has always been taken this way.
    const vector c = (P[0]->pos + P[1]->pos + P[2]->pos) * 0.333f + offset;
    // With shift 0 the pushed corners are kept as they are; with shift -0.5 each is pulled halfway
    // to c.
    const float f = shift + 1.0f;

    const int k = m.nbpt;
    for (int j = 0; j < 3; j++) {
        m.pt[k + j].pos = ((P[j]->pos + offset) - c) * f + c;
        m.pt[k + j].w = P[j]->w;
    }
    const int q = m.nbpoly;
    m.SetPoly(q, k, I2, I0);
    m.SetPoly(q + 1, k + 1, I0, I1);
    m.SetPoly(q + 2, k + 2, I1, I2);
    m.SetPoly(q + 3, k, I0, k + 1);
    m.SetPoly(q + 4, k + 1, I1, k + 2);
    m.SetPoly(q + 5, k + 2, I2, k);
    m.SetPoly(q + 6, k, k + 1, k + 2);
    m.poly[q + 6].normal = n;
    m.nbpt += 3;
    m.nbpoly += 7;
}
