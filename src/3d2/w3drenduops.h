#pragma once
#include "3d2/w3dgeneral.h"

// The per-element stages of a render list: normals, normal transforms, lighting, environment
// mapping and the visibility test, each on one triangle or vertex and, looping over the
// elements in use in index order, on a whole mesh.

// Face normal (p1 - p0) x (p2 - p1): from pos, normalised from pos, normalised from tpos.
// For the winding the visibility test draws, it points away from the viewer.
void CalcNormal(w3dPolygon& t);
void CalcNormalNormalize(w3dPolygon& t);
void CalcNormalNormalizeDeform(w3dPolygon& t);

// tnormal: the triangle's normal through info3d.curNormalMatrix; a vertex's normal as it is
// (vertex normals are computed from camera-frame positions already).
void TransformNormal(w3dPolygon& t);
void TransformNormal(w3dPointPoly& p);

// One light along the camera's depth axis: color = baseColor * tnormal.z, black when facing
// away (or NaN). The FromPoint form is the integer mean of the vertices' colours.
void CalcColorNormalPoint(w3dPointPoly& p);
void CalcColorNormal(w3dPolygon& t);
void CalcColorNormalFromPoint(w3dPolygon& t);

// Texture coordinates from the vertices' transformed normals: u = 128 + 256 n.x texels.
void CalcTex1CoordEnvMap(w3dPolygon& t);
void CalcTex2CoordEnvMap(w3dPolygon& t);

// True when the projected vertices run clockwise on the screen (y downward).
bool Visible2d(const w3dPolygon& t);

void CalcNormalPoly(w3dMeshPoly& m);
void CalcNormalPolyNormalize(w3dMeshPoly& m);
void CalcNormalPolyNormalizeDeform(w3dMeshPoly& m);
// Vertex normals as sums of the current face normals (then normalised).
void CalcNormalPoint(w3dMeshPoly& m);
void CalcNormalPointNormalize(w3dMeshPoly& m);
void TransformNormalPoly(w3dMeshPoly& m);
void TransformNormalPoint(w3dMeshPoly& m);
void TransformNormalPolyPoint(w3dMeshPoly& m);
void CalcColorNormalPoint(w3dMeshPoly& m);
void CalcColorNormalPoly(w3dMeshPoly& m);
void CalcColorPolyFromPoint(w3dMeshPoly& m);
void CalcTex1CoordEnvMap(w3dMeshPoly& m);
void CalcTex2CoordEnvMap(w3dMeshPoly& m);
