/*
 * Face normals come from the cross product of two edges in winding order; vertex normals are sums
 * of the face normals of the triangles that use them, so face normals must be computed first. The
 * transform step rotates face normals by the current normal matrix but copies vertex normals
 * unchanged.
 */
#include "3d2/w3drenduops.h"

namespace {
// (p1 - p0) ^ (p2 - p1) equals (p1 - p0) ^ (p2 - p0), so the length is twice the triangle's area
// and the direction follows the winding.
vector Cross(const vector& p0, const vector& p1, const vector& p2) {
    return (p1 - p0) ^ (p2 - p1);
}
}  // namespace

void CalcNormal(w3dPolygon& t) { t.normal = Cross(t.p[0]->pos, t.p[1]->pos, t.p[2]->pos); }

void CalcNormalNormalize(w3dPolygon& t) {
    CalcNormal(t);
    t.normal.normalize();
}

// Reads tpos, the camera-frame positions, so it must run after this frame's transform.
void CalcNormalNormalizeDeform(w3dPolygon& t) {
    t.normal = Cross(t.p[0]->tpos, t.p[1]->tpos, t.p[2]->tpos);
    t.normal.normalize();
}

void TransformNormal(w3dPolygon& t) { t.tnormal = t.normal.rottrans(*info3d.curNormalMatrix); }

void TransformNormal(w3dPointPoly& p) { p.tnormal = p.normal; }

void CalcNormalPoly(w3dMeshPoly& m) {
    for (int i = 0; i < m.nbpoly; i++) CalcNormal(m.poly[i]);
}

void CalcNormalPolyNormalize(w3dMeshPoly& m) {
    for (int i = 0; i < m.nbpoly; i++) CalcNormalNormalize(m.poly[i]);
}

void CalcNormalPolyNormalizeDeform(w3dMeshPoly& m) {
    for (int i = 0; i < m.nbpoly; i++) CalcNormalNormalizeDeform(m.poly[i]);
}

// With unnormalised face normals, larger triangles pull a vertex normal harder.
void CalcNormalPoint(w3dMeshPoly& m) {
    for (int i = 0; i < m.nbpt; i++) m.pt[i].normal = vector(0, 0, 0);
    for (int i = 0; i < m.nbpoly; i++)
        for (w3dPointPoly* p : m.poly[i].p) p->normal += m.poly[i].normal;
}

void CalcNormalPointNormalize(w3dMeshPoly& m) {
    CalcNormalPoint(m);
    for (int i = 0; i < m.nbpt; i++) m.pt[i].normal.normalize();
}

void TransformNormalPoly(w3dMeshPoly& m) {
    for (int i = 0; i < m.nbpoly; i++) TransformNormal(m.poly[i]);
}

void TransformNormalPoint(w3dMeshPoly& m) {
    for (int i = 0; i < m.nbpt; i++) TransformNormal(m.pt[i]);
}

void TransformNormalPolyPoint(w3dMeshPoly& m) {
    TransformNormalPoly(m);
    TransformNormalPoint(m);
}
