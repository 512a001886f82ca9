#pragma once
#include "3d2/w3dgeneral.h"

// Modelling operations run once while a scene is initialised.

// Splits every triangle of src into four, appended to m after what it holds: each source
// triangle gets six vertices of its own, its corners and three edge points (P0 + P1) * v1,
// (P1 + P2) * v2, (P2 + P0) * v3 with weights (w0 + w1) * v4 ... Fatal when m has no arrays or
// no room for them.
void Subdivide(const w3dMeshPoly& src, w3dMeshPoly& m, float v1, float v2, float v3, float v4,
               float v5, float v6);

// Raises triangle numpoly into a cap moved by its (unnormalised) normal times inset and scaled
// by shift + 1 about its centre, with six walls: three vertices and seven triangles appended.
void Bevel(w3dMeshPoly& m, int numpoly, float inset, float shift);

// Planar first-texture coordinates: u from one axis over the extent z1 plus c1, v from another
// over z2 plus c2 (in texture widths). The mesh forms take the extents; the triangle forms
// take their reciprocals.
void CalcTexLinearXY(w3dMeshPoly& m, float z1, float z2, float c1, float c2);
void CalcTexLinearYX(w3dMeshPoly& m, float z1, float z2, float c1, float c2);
void CalcTexLinearXZ(w3dMeshPoly& m, float z1, float z2, float c1, float c2);
void CalcTexLinearZX(w3dMeshPoly& m, float z1, float z2, float c1, float c2);
void CalcTexLinearZY(w3dMeshPoly& m, float z1, float z2, float c1, float c2);
void CalcTexLinearYZ(w3dMeshPoly& m, float z1, float z2, float c1, float c2);
void CalcTexLinearXY(w3dPolygon& t, float z1, float z2, float c1, float c2);
void CalcTexLinearYX(w3dPolygon& t, float z1, float z2, float c1, float c2);
void CalcTexLinearXZ(w3dPolygon& t, float z1, float z2, float c1, float c2);
void CalcTexLinearZX(w3dPolygon& t, float z1, float z2, float c1, float c2);
void CalcTexLinearZY(w3dPolygon& t, float z1, float z2, float c1, float c2);
void CalcTexLinearYZ(w3dPolygon& t, float z1, float z2, float c1, float c2);
