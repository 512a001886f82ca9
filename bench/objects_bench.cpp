#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "3d2/w3dobject.h"

namespace {

void SetupFrame(wSurface32& dest, matrice& m) {
    info3d.dest = &dest;
    info3d.bits = dest.bits;
    info3d.width = 512, info3d.height = 256, info3d.pitch = 512;
    info3d.xc = 256, info3d.yc = 128;
    info3d.zoom = 256;
    info3d.zNear = 2;
    info3d.curMatrix = info3d.curNormalMatrix = &m;
}

// One frame's surface of each preset, moving with time.
void BM_MetaballPolygonise(benchmark::State& state) {
    w3dRenduListPoly r;
    w3dObjectMetaball node;
    node.mode = static_cast<int>(state.range(0));
    node.rendu = &r;
    node.Init();
    float t = 0;
    int tris = 0;
    for (auto _ : state) {
        info3d.time = t += 0.02f;
        int nbpoly = 0, nbpt = 0;
        node.metaball.Run(&r, nbpoly, nbpt);
        tris = nbpoly;
        benchmark::DoNotOptimize(nbpoly);
    }
    state.counters["triangles"] = tris;
}
BENCHMARK(BM_MetaballPolygonise)->DenseRange(0, 4);

// A lit sphere's render list: transform, normals, lighting, visibility and clipping.
void BM_RenderListRunSphere(benchmark::State& state) {
    wSurface32 dest(512, 256);
    matrice m(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 6);
    SetupFrame(dest, m);
    w3dRenduListPoly r;
    r.typerendu = 2;
    r.uni = true;
    r.color = wRGB(200, 120, 40);
    r.CalcNormal = 2, r.TransformNormal = 1, r.TypeColor = 2, r.CalcColor = 2;
    w3dObjectPolySph s;
    s.rendu = &r;
    s.init = static_cast<int>(state.range(0));
    s.c1 = s.c2 = s.c3 = 0.6f;
    s.c4 = s.c5 = s.c6 = 0.5f;
    s.Init();
    for (auto _ : state) {
        info3d.clipMesh->nbpoly = info3d.clipMesh->nbpt = 0;
        info3d.sortList.Lock();
        r.Run();
        benchmark::DoNotOptimize(info3d.sortList.NbItem);
        info3d.sortList.Unlock();
    }
    state.SetItemsProcessed(state.iterations() * r.mesh.nbpoly);
}
BENCHMARK(BM_RenderListRunSphere)->Arg(3)->Arg(5);

}  // namespace

namespace {
// The painter's sort of a scene's triangles: Arg 0 keys of one byte (depths of a scene a few units
// deep, as the demo's), 1 keys spread over the three sorted bytes.
void BM_SortList(benchmark::State& state) {
    const int n = 4000;
    std::vector<w3dItem> items(static_cast<size_t>(n));
    uint32_t s = 1;
    for (auto& it : items) {
        s = s * 214013u + 2531011u;
        it.key = state.range(0) ? int(s >> 8) : 20 + int(s >> 28);
    }
    w3dItemSortList list;
    list.Init(n);
    for (auto _ : state) {
        list.Lock();
        for (auto& it : items) list.AddItem(&it);
        list.Sort();
        benchmark::DoNotOptimize(list.tab2[0].item);
        list.Unlock();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
}  // namespace
BENCHMARK(BM_SortList)->Arg(0)->Arg(1);
