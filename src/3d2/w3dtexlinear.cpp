/*
 * Sets the first texture coordinates of triangles by planar projection: u comes from one position
 * component and v from another, each scaled and offset, then stored in 16.16 fixed point with 1.0
 * worth 256.
 */
#include "3d2/w3dmodelling.h"
#include "utils/ftoi.h"

namespace {

// Which position component gives u, and which v.
enum Axis { X, Y, Z };

float Component(const vector& p, Axis a) { return a == X ? p.x : a == Y ? p.y : p.z; }

void Linear(w3dPolygon& t, Axis au, Axis av, float z1, float z2, float c1, float c2) {
    for (int s = 0; s < 3; s++) {
        const vector& p = t.p[s]->pos;
        t.tex1u[s] = FtoI((double(z1) * Component(p, au) + c1) * 65536.0 * 256.0);
        t.tex1v[s] = FtoI((double(z2) * Component(p, av) + c2) * 65536.0 * 256.0);
    }
}

// The mesh form divides by z1 and z2, through their reciprocals: with z1 = 2, c1 = 0 and x = 1, u
// = 0.5 * 2^24 = 8388608, which is 128.0 in 16.16.
void Linear(w3dMeshPoly& m, Axis au, Axis av, float z1, float z2, float c1, float c2) {
    const float r1 = 1.0f / z1, r2 = 1.0f / z2;
    for (int i = 0; i < m.nbpoly; i++) Linear(m.poly[i], au, av, r1, r2, c1, c2);
}

}  // namespace

// Each name gets a triangle and a mesh form; its two letters are the components for u, then v.
#define W3D_TEXLINEAR(NAME, AU, AV)                                            \
    void NAME(w3dPolygon& t, float z1, float z2, float c1, float c2) {          \
        Linear(t, AU, AV, z1, z2, c1, c2);                                      \
    }                                                                           \
    void NAME(w3dMeshPoly& m, float z1, float z2, float c1, float c2) {         \
        Linear(m, AU, AV, z1, z2, c1, c2);                                      \
    }

W3D_TEXLINEAR(CalcTexLinearXY, X, Y)
W3D_TEXLINEAR(CalcTexLinearYX, Y, X)
W3D_TEXLINEAR(CalcTexLinearXZ, X, Z)
W3D_TEXLINEAR(CalcTexLinearZX, Z, X)
W3D_TEXLINEAR(CalcTexLinearZY, Z, Y)
W3D_TEXLINEAR(CalcTexLinearYZ, Y, Z)
