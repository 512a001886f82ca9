#include <cassert>
#include <climits>
#include <cstddef>
#include <vector>

#include "3d2/w3dgeneral.h"
#include "utils/newarray.h"
#include "utils/wbudgets.h"
#include "utils/werreur.h"

long long w3dMeshPoly::Bytes(long long polys, long long pts) {
    return polys * (long long)sizeof(w3dPolygon) + pts * (long long)sizeof(w3dPointPoly);
}

bool w3dMeshPoly::Fits(long long polys, long long pts) {
    // Counts past INT_MAX are refused before their bytes are worked out, which then cannot wrap.
    return polys >= 0 && pts >= 0 && polys <= INT_MAX && pts <= INT_MAX && Bytes(polys, pts) <= engineBudgets.meshBytes;
}

void w3dMeshPoly::Init(int nbpolmax, int nbpol, int nbptmax, int _nbpt) {
    // A negative capacity would make new[] throw; it can only come from a bad script value.
    if (nbpolmax < 0 || nbptmax < 0) wErreur("void w3dMeshPoly::Init : taille negative");
    if (!Fits(nbpolmax, nbptmax)) wErreur("void w3dMeshPoly::Init : taille trop grande");
    // Giving a mesh new arrays releases the old ones instead of leaking them.
    Kill();
    memory.Take(size_t(Bytes(nbpolmax, nbptmax)), "w3dMeshPoly");
    poly = NewArray<w3dPolygon>(size_t(nbpolmax), "w3dMeshPoly");
    pt = NewArray<w3dPointPoly>(size_t(nbptmax), "w3dMeshPoly");
    NbPolyMax = nbpolmax;
    nbpoly = nbpol;
    NbPtMax = nbptmax;
    nbpt = _nbpt;
}

void w3dMeshPoly::Init(int nbpol, int _nbpt) { Init(nbpol, nbpol, _nbpt, _nbpt); }

namespace {
struct RetiredArrays {
    w3dPolygon* poly;
    w3dPointPoly* pt;
};
// Never destroyed, so a mesh released during the program's exit still finds it.
std::vector<RetiredArrays>& RetiredList() {
    static auto* list = new std::vector<RetiredArrays>;
    return *list;
}
}  // namespace

void w3dMeshPoly::Kill() {
    if (w3dItemSortList::AnyLocked() && (poly || pt)) {
        RetiredList().push_back({poly, pt});
    } else {
        delete[] poly;
        delete[] pt;
    }
    poly = nullptr;
    pt = nullptr;
    memory.Give();
}

size_t w3dMeshPoly::Retired() { return RetiredList().size(); }

void w3dMeshPoly::ReleaseRetired() {
    for (const RetiredArrays& r : RetiredList()) {
        delete[] r.poly;
        delete[] r.pt;
    }
    RetiredList().clear();
}

void w3dMeshPoly::SetPoly(int n, int p0, int p1, int p2) {
    assert(n >= 0 && n < NbPolyMax);
    assert(p0 >= 0 && p0 < NbPtMax && p1 >= 0 && p1 < NbPtMax && p2 >= 0 && p2 < NbPtMax);
    w3dPolygon& t = poly[n];
    t.index[0] = p0;
    t.index[1] = p1;
    t.index[2] = p2;
    t.p[0] = &pt[p0];
    t.p[1] = &pt[p1];
    t.p[2] = &pt[p2];
}

void w3dMeshPoly::SetRendu(w3dRenduListPoly* t) {
    for (int i = 0; i < nbpoly; i++) poly[i].rendu = t;
}

void w3dMeshPoly::SetRenduFunc(w3dRenderFunc f) {
    for (int i = 0; i < nbpoly; i++) poly[i].RenderFunc = f;
}

bool w3dMeshPoly::Holds() const {
    if (nbpoly < 0 || nbpoly > NbPolyMax || nbpt < 0 || nbpt > NbPtMax) return false;
    for (int i = 0; i < nbpoly; i++)
        if (!poly[i].p[0] || !poly[i].p[1] || !poly[i].p[2]) return false;
    return true;
}
