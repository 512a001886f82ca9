#include "3d2/w3dobject.h"

namespace {
// Another object on the same rendu may have given the shared mesh fewer points since: then
// the square is not there to place.
void PlaceSquare(w3dMeshPoly& m) {
    if (m.nbpt < 4 || m.NbPtMax < 4) return;
    m.pt[0].pos = vector(0, 0, 0);
    m.pt[1].pos = vector(1, 0, 0);
    m.pt[2].pos = vector(0, 1, 0);
    m.pt[3].pos = vector(1, 1, 0);
}
}  // namespace

void w3dObjectPolyTest::Init() {
    w3dMeshPoly& m = rendu->mesh;
    m.Init(2, 4);
    m.SetPoly(0, 0, 1, 2);
    m.poly[0].color = wRGB(0, 50, 100);
    m.SetPoly(1, 2, 1, 3);
    m.poly[1].color = wRGB(128, 128, 128);
    // Placed now as well, so normals computed once at initialisation see the real square.
    PlaceSquare(m);
    rendu->Init();
}

void w3dObjectPolyTest::Run() {
    PlaceSquare(rendu->mesh);
    rendu->Run();
}
