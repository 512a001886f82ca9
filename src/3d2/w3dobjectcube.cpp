#include "3d2/w3dobject.h"

void w3dObjectCube::Init() {
    static constexpr float kCorners[8][3] = {{-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1},
                                             {-1, 1, 1},  {1, 1, 1},  {1, -1, 1},  {-1, -1, 1}};
    // Every face wound so that its normal, (p1 - p0) x (p2 - p1), points out of the cube: culling
    // keeps the faces turned to the viewer and lighting sees their outside. Two triangles a face,
    // in the order z = -1, z = 1, x = -1, x = 1, y = -1, y = 1.
    static constexpr int kTriangles[12][3] = {{0, 1, 2}, {2, 3, 0}, {4, 6, 5}, {6, 4, 7},
                                              {4, 0, 3}, {4, 3, 7}, {1, 5, 6}, {1, 6, 2},
                                              {7, 2, 6}, {7, 3, 2}, {4, 5, 1}, {4, 1, 0}};
    w3dMeshPoly& m = rendu->mesh;
    m.Init(12, 8);
    for (int i = 0; i < 8; i++) m.pt[i].pos = vector(kCorners[i][0], kCorners[i][1], kCorners[i][2]);
    for (int i = 0; i < 12; i++) m.SetPoly(i, kTriangles[i][0], kTriangles[i][1], kTriangles[i][2]);
    m.nbpoly = 12;
    m.nbpt = 8;
    rendu->Init();
}

void w3dObjectCube::Run() { rendu->Run(); }

// Reserves room and puts nothing in it, so the mesh holds no triangle for anyone to draw.
void w3dObjectSphere::Init() { rendu->mesh.Init(2000, 0, 6000, 0); }
