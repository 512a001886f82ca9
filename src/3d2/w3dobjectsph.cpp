#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "3d2/w3dmodelling.h"
#include "3d2/w3dobject.h"
#include "3d2/w3drenduops.h"
#include "3d2/w3dsteps.h"
#include "utils/wwhere.h"

namespace {

// The most a sphere's two meshes may hold; a pass or a bevel step that would go past it is fatal.
const int kMaxPolys = 20000, kMaxPoints = 30000;

// The capacities of the sphere's two meshes (0: the first source, 1: the first destination):
// the largest counts each reaches while the sphere is built, so that its memory follows its
// triangles. When building would go past the most a sphere holds, both get that most, and the
// pass or step that overflows ends the program just as it always has.
struct SphCapacities {
    int polys[2], points[2];
};
SphCapacities Capacities(int init, int stop, int bevel) {
    long long polys[2] = {4, 0}, points[2] = {4, 0};
    SphCapacities c = {{4, 0}, {4, 0}};
    bool fits = true;
    auto reach = [&](int m) {
        fits = fits && polys[m] <= kMaxPolys && points[m] <= kMaxPoints;
        c.polys[m] = int(std::max<long long>(c.polys[m], std::min<long long>(polys[m], kMaxPolys)));
        c.points[m] = int(std::max<long long>(c.points[m], std::min<long long>(points[m], kMaxPoints)));
    };
    int src = 0;
    for (int i = 1; fits && i <= init; i++) {   // each pass at least quadruples: a few passes at most
        const int dst = 1 - src;
        polys[dst] += 4 * polys[src];
        points[dst] += 6 * polys[src];
        reach(dst);
        if (i > stop) polys[src] = points[src] = 0;
        src = dst;
    }
    const int rendu = init % 2 != 0 ? 1 : 0;   // the mesh the passes end in
    if (fits && bevel > 0) {
        const long long n = polys[rendu];
        polys[rendu] += 7LL * bevel * n;
        points[rendu] += 3LL * bevel * n;
        reach(rendu);
    }
    if (!fits) c = {{kMaxPolys, kMaxPolys}, {kMaxPoints, kMaxPoints}};
    return c;
}

}  // namespace

void w3dObjectPolySph::Init() {
    w3dMeshPoly work;
    w3dMeshPoly* S = &rendu->mesh;
    w3dMeshPoly* D = &work;
    // Ping-pong so that the last pass ends in the render list's mesh.
    if (init % 2 != 0) std::swap(S, D);
    const SphCapacities room = Capacities(init, stop, bevel);
    S->Init(room.polys[0], 4, room.points[0], 4);
    D->Init(room.polys[1], 0, room.points[1], 0);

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
    note.emplace("a Sph's mesh holds " + std::to_string(kMaxPolys) + " triangles: init=" + std::to_string(init) + " makes 4 x 4^" +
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
