/*
 * Colours and environment-map coordinates are worked out from transformed normals. A lit colour is
 * the base colour scaled by the normal's z, and black when that z is not positive or is NaN; a
 * triangle may instead take the truncated mean of its vertices' colours. Env-map coordinates turn
 * the vertex normals' x and y into 16.16 texels. The mesh forms apply each single form over the
 * counts in use, and CalcColorPolyFromPoint lights the vertices before averaging them.
 */
#include "3d2/w3drenduops.h"
#include "utils/ftoi.h"

namespace {
wPixel32 Lit(const wPixel32& base, float lum) {
    if (!(lum > 0)) return wPixel32{0, 0, 0, 0};
    return base * lum;
}

// 16.16 texels: 128 + 256 * n texels, worked out in double and truncated.
int EnvCoord(float n) { return FtoI(n * 65536.0 * 256.0 + 8388608.0); }
}  // namespace

void CalcColorNormalPoint(w3dPointPoly& p) { p.color = Lit(p.baseColor, p.tnormal.z); }

void CalcColorNormal(w3dPolygon& t) { t.color = Lit(t.baseColor, t.tnormal.z); }

void CalcColorNormalFromPoint(w3dPolygon& t) {
    const wPixel32& a = t.p[0]->color;
    const wPixel32& b = t.p[1]->color;
    const wPixel32& c = t.p[2]->color;
    t.color = wRGB(static_cast<unsigned char>((a.r + b.r + c.r) / 3),
                   static_cast<unsigned char>((a.g + b.g + c.g) / 3),
                   static_cast<unsigned char>((a.b + b.b + c.b) / 3));
}

// A normal x of 0 gives 8388608 (texel 128), and 0.5 gives 16777216 (texel 256).
void CalcTex1CoordEnvMap(w3dPolygon& t) {
    for (int k = 0; k < 3; k++) {
        t.tex1u[k] = EnvCoord(t.p[k]->tnormal.x);
        t.tex1v[k] = EnvCoord(t.p[k]->tnormal.y);
    }
}

void CalcTex2CoordEnvMap(w3dPolygon& t) {
    for (int k = 0; k < 3; k++) {
        t.tex2u[k] = EnvCoord(t.p[k]->tnormal.x);
        t.tex2v[k] = EnvCoord(t.p[k]->tnormal.y);
    }
}

void CalcColorNormalPoint(w3dMeshPoly& m) {
    for (int i = 0; i < m.nbpt; i++) CalcColorNormalPoint(m.pt[i]);
}

void CalcColorNormalPoly(w3dMeshPoly& m) {
    for (int i = 0; i < m.nbpoly; i++) CalcColorNormal(m.poly[i]);
}

void CalcColorPolyFromPoint(w3dMeshPoly& m) {
    CalcColorNormalPoint(m);
    for (int i = 0; i < m.nbpoly; i++) CalcColorNormalFromPoint(m.poly[i]);
}

void CalcTex1CoordEnvMap(w3dMeshPoly& m) {
    for (int i = 0; i < m.nbpoly; i++) CalcTex1CoordEnvMap(m.poly[i]);
}

void CalcTex2CoordEnvMap(w3dMeshPoly& m) {
    for (int i = 0; i < m.nbpoly; i++) CalcTex2CoordEnvMap(m.poly[i]);
}
