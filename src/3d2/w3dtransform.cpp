// Vertex transform and perspective projection to 16.16 screen coordinates.
#include "3d2/w3dgeneral.h"
#include "utils/ftoi.h"

namespace {
// tpos = M v, then the projection about (xc, yc). No depth test: vertices at or behind the
// camera are projected too (depth 0 gives INT32_MIN); the clipper never lets them be drawn.
inline void TransformProject(w3dPointPoly& p, const vector& v) {
    const matrice& M = *info3d.curMatrix;
    p.tpos = v.rottrans(M);
    const float k = static_cast<float>(double(info3d.zoom) * 65536.0 / p.tpos.z);
    p.sx = FtoI(double(k) * p.tpos.x + double(info3d.xc) * 65536.0);
    p.sy = FtoI(double(k) * p.tpos.y + double(info3d.yc) * 65536.0);
}
}  // namespace

void w3dPointPoly::Transform() { TransformProject(*this, pos); }

void w3dPointPoly::TransformDeformScale(float def) {
    const float m = 1.0f - w;
    const vector A = pos * w;
    const vector B = (pos * def) * m;
    TransformProject(*this, B + A);
}

void w3dPointPoly::TransformDeformRotate(const matrice* mat) {
    const vector r = pos.rottrans(*mat);
    const float m = 1.0f - w;
    TransformProject(*this, r * m + pos * w);
}

void w3dMeshPoly::Transform() {
    for (int i = 0; i < nbpt; i++) pt[i].Transform();
}

void w3dMeshPoly::TransformDeformScale(float def) {
    for (int i = 0; i < nbpt; i++) pt[i].TransformDeformScale(def);
}

void w3dMeshPoly::TransformDeformRotate(const matrice* mat) {
    for (int i = 0; i < nbpt; i++) pt[i].TransformDeformRotate(mat);
}
