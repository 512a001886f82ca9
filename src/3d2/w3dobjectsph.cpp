#include <optional>
#include <string>
#include <utility>

#include "3d2/w3dmodelling.h"
#include "3d2/w3dobject.h"
#include "3d2/w3drenduops.h"
#include "3d2/w3dsteps.h"
#include "utils/wwhere.h"

void w3dObjectPolySph::Init() {
    w3dMeshPoly work;
    w3dMeshPoly* S = &rendu->mesh;
    w3dMeshPoly* D = &work;
    // Ping-pong so that the last pass ends in the render list's mesh.
    if (init % 2 != 0) std::swap(S, D);
    S->Init(20000, 4, 30000, 4);
    D->Init(20000, 0, 30000, 0);

    S->pt[0].pos = vector(0, 2, 0);
    S->pt[1].pos = vector(1, -0.66f, 1.5f);
    S->pt[2].pos = vector(1, -0.66f, -1.5f);
    S->pt[3].pos = vector(-2, -0.66f, 0);
    S->SetPoly(0, 0, 1, 2);
    S->SetPoly(1, 0, 2, 3);
    S->SetPoly(2, 0, 3, 1);
    S->SetPoly(3, 1, 3, 2);
    for (int i = 0; i < 4; i++) S->pt[i].w = 0.9f;

    // Running out of room says what fills it.
    std::optional<wWhereNote> note;
    note.emplace("a Sph's mesh holds 20000 triangles: init=" + std::to_string(init) + " makes 4 x 4^" +
                 std::to_string(init) + " of them (stop keeps more), and each bevel pass makes 8 of each (bevel=" +
                 std::to_string(bevel) + "): lower init or bevel (init 7 never fits; init 4 takes bevel=2 at most)");
    for (int i = 1; i <= init; i++) {
        Subdivide(*S, *D, c1, c2, c3, c4, c5, c6);
        if (i > stop) S->nbpoly = S->nbpt = 0;
        std::swap(S, D);
    }
    work.Kill();

    CalcNormalPoly(rendu->mesh);
    BevelSteps(rendu->mesh, bevel);
    note.reset();
    rendu->Init();
}

void w3dObjectPolySph::Run() { rendu->Run(); }
