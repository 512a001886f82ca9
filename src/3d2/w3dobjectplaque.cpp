#include <cmath>
#include <optional>

#include "3d2/w3dmodelling.h"
#include "3d2/w3dobject.h"
#include "3d2/w3dsteps.h"
#include "math/wrandom.h"
#include "utils/werreur.h"
#include "utils/wwhere.h"

namespace {
// What is wrong with counts of which one is negative as an int: it was no number, or a number
// too large for an int, or a negative one.
const char* NegativeCount(float x, float y) {
    if (std::isnan(x) || std::isnan(y)) return "Plaque : nbx ou Nby n'est pas un nombre";
    if (x >= 2147483648.0f || y >= 2147483648.0f) return "Plaque : nbx ou Nby trop grand";
    return "Plaque : nbx ou Nby negatif";
}
}  // namespace

void w3dObjectPolyPlaque::Init() {
    // The counts come from the script. A plate of no cells is empty and harmless; the sizes are
    // worked out wide (below 2^63 for any two ints), so a plate too large to hold is refused
    // rather than wrapped around.
    if (nbx < 0 || Nby < 0) wErreur(NegativeCount(nbxValue, NbyValue));
    const long long polys = 2LL * nbx * Nby, pts = (nbx + 1LL) * (Nby + 1LL);
    if (!w3dMeshPoly::Fits(polys, pts)) wErreur("Plaque : nbx ou Nby trop grand");
    w3dMeshPoly& m = rendu->mesh;
    m.Init(int(polys), int(pts));
    const int a = nbx + 1;
    int p = 0;
    for (int i = 0; i < nbx; i++)
        for (int j = 0; j < Nby; j++, p += 2) {
            m.SetPoly(p, i + j * a, i + 1 + j * a, i + (j + 1) * a);
            m.SetPoly(p + 1, i + 1 + (j + 1) * a, i + (j + 1) * a, i + 1 + j * a);
        }

    const float hx = nbx / 2.0f, hy = Nby / 2.0f;
    for (int i = 0; i <= nbx; i++)
        for (int j = 0; j <= Nby; j++) {
            const float U = (i - hx) * t1;
            const float V = (j - hy) * t2;
            vector& pos = m.pt[i + j * a].pos;
            switch (dir) {
                case 0: pos = vector(U + posx, V + posy, float(posz)); break;
                case 1: pos = vector(U + posx, float(posy), V + posz); break;
                case 2: pos = vector(float(posx), U + posy, V + posz); break;
                case 3: pos = vector(V + posx, U + posy, float(posz)); break;
                case 4: pos = vector(V + posx, float(posy), U + posz); break;
                case 5: pos = vector(float(posx), V + posy, U + posz); break;
                default: break;
            }
        }
    const float z1 = nbx * t1, z2 = Nby * t2;
    switch (dir) {
        case 0: CalcTexLinearXY(m, z1, z2, 0.5f, 0.5f); break;
        case 1: CalcTexLinearXZ(m, z1, z2, 0.5f, 0.5f); break;
        case 2: CalcTexLinearYZ(m, z1, z2, 0.5f, 0.5f); break;
        case 3: CalcTexLinearYX(m, z1, z2, 0.5f, 0.5f); break;
        case 4: CalcTexLinearZX(m, z1, z2, 0.5f, 0.5f); break;
        case 5: CalcTexLinearZY(m, z1, z2, 0.5f, 0.5f); break;
        default: break;
    }

    {
        std::optional<wWhereNote> note;
        if (bevel > 0 && polys > 0)
            note.emplace("a plate's mesh holds its own 2 x nbx x Nby triangles and no more, and each bevel pass adds 7 "
                         "for each: give plates bevel=0");
        BevelSteps(m, bevel);
    }

    // One random draw per vertex whatever the rule, so the shared sequence moves the same way.
    for (int i = 0; i < m.nbpt; i++) {
        w3dPointPoly& v = m.pt[i];
        const double r = wrandom(500) / 500.0;
        const float len = v.pos.len();
        switch (typecoeff) {
            case 0: v.w = static_cast<float>(r); break;
            case 1: v.w = 1 - len; break;
            case 2: v.w = len; break;
            case 3:
            case 4: v.w = static_cast<float>(1 - len + r); break;
            default: break;
        }
    }
    rendu->Init();
}

void w3dObjectPolyPlaque::Run() { rendu->Run(); }
