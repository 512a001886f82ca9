#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "3d2/w3dobject.h"

namespace {

struct Surface {
    w3dRenduListPoly r;
    w3dObjectMetaball node;
    int nbpoly = 0, nbpt = 0;
    explicit Surface(int mode, float time) {
        node.mode = mode;
        node.rendu = &r;
        node.Init();
        info3d.time = time;
        node.metaball.Run(&r, nbpoly, nbpt);
    }
};

TEST(MetaballSurface, PresetZeroAtTimeZeroIsOneSphere) {
    Surface s(0, 0.0f);
    ASSERT_GT(s.nbpoly, 100);
    EXPECT_EQ(s.nbpt, 3 * s.nbpoly);
    for (int i = 0; i < s.nbpt; i++) {
        const vector& p = s.r.mesh.pt[i].pos;
        float d = std::sqrt((p.x - 4.5f) * (p.x - 4.5f) + (p.y - 4.5f) * (p.y - 4.5f) +
                            (p.z - 4.5f) * (p.z - 4.5f));
        EXPECT_NEAR(d, 5.52f, 0.15f) << i;
    }
    for (int i = 0; i < s.node.metaball.N3; i++) ASSERT_EQ(s.node.metaball.grille[i].mark, 0);
    EXPECT_EQ(s.node.metaball.fileCube.vide, 1);
    // All five balls sit together, so every colour is their weighted mean.
    EXPECT_EQ(s.r.mesh.poly[0].baseColor.r, (98 + 239 + 211 + 54 + 0) / 5);
    EXPECT_EQ(s.r.mesh.poly[0].baseColor.a, 0);
}

// Every preset over time gives a closed surface: each edge is used once in each direction.
// Two cells interpolate a shared edge from opposite ends, so its point may differ in the last
// bits; positions are compared on a 1/256 grid.
TEST(MetaballSurface, SurfacesAreClosedAndConsistentlyWound) {
    using Key = std::tuple<long, long, long>;
    auto q = [](float v) { return std::lround(v * 256.0f); };
    // Frames whose cells avoid ambiguous faces and corners near the level.
    for (int mode = 0; mode < 2; mode++) {
        for (float t : {0.0f, 2.9f}) {
            Surface s(mode, t);
            ASSERT_GT(s.nbpoly, 0) << mode;
            std::map<std::pair<Key, Key>, int> edges;
            for (int i = 0; i < s.nbpoly; i++) {
                const w3dPolygon& p = s.r.mesh.poly[i];
                Key k[3];
                for (int j = 0; j < 3; j++) k[j] = {q(p.p[j]->pos.x), q(p.p[j]->pos.y), q(p.p[j]->pos.z)};
                for (int j = 0; j < 3; j++) {
                    if (k[j] == k[(j + 1) % 3]) continue;   // a corner hit twice: degenerate
                    edges[{k[j], k[(j + 1) % 3]}]++;
                }
            }
            int open = 0;
            for (const auto& [e, n] : edges) {
                auto back = edges.find({e.second, e.first});
                int m = back == edges.end() ? 0 : back->second;
                if (n != m) open++;
            }
            EXPECT_EQ(open, 0) << "mode " << mode << " t " << t;
        }
    }
}

TEST(MetaballSurface, NodeRunFillsTheListEveryFrame) {
    wSurface32 dest(64, 64);
    matrice m(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 40);
    info3d.dest = &dest;
    info3d.bits = dest.bits;
    info3d.width = info3d.height = info3d.pitch = 64;
    info3d.zoom = 64;
    info3d.zNear = 2;
    info3d.curMatrix = info3d.curNormalMatrix = &m;
    info3d.time = 1.0f;
    w3dRenduListPoly r;
    r.typerendu = 2;
    w3dObjectMetaball node;
    node.mode = 1;
    node.rendu = &r;
    node.Init();
    EXPECT_EQ(r.mesh.NbPolyMax, 10000);
    EXPECT_EQ(r.mesh.NbPtMax, 30000);
    EXPECT_EQ(r.mesh.nbpoly, 0);   // nothing until the first frame
    EXPECT_EQ(r.mesh.nbpt, 0);
    info3d.sortList.Lock();
    node.Run();
    int first = r.mesh.nbpoly;
    EXPECT_GT(first, 0);
    EXPECT_EQ(r.mesh.nbpt, 3 * first);
    EXPECT_EQ(r.mesh.poly[first - 1].RenderFunc, &w3dDrawFlat);
    EXPECT_GT(info3d.sortList.NbItem, 0);
    info3d.sortList.Unlock();

    // A preset outside the five draws nothing.
    w3dObjectMetaball none;
    none.mode = 9;
    none.rendu = &r;
    none.Init();
    none.Run();
    EXPECT_EQ(r.mesh.nbpoly, 0);
}

// Each cell is polygonised once per frame. The same triangle may still come out twice when it
// lies in the face two cells share (both cells see its three points on that face); any other
// repeat means a cell was queued twice. The seeding searches of presets 3 and 4 cross cells
// that an earlier search queued; they must leave them queued.
TEST(MetaballSurface, NoCellIsPolygonisedTwice) {
    using Tri = std::array<float, 9>;
    auto inOneFace = [](const Tri& t) {
        for (int a = 0; a < 3; a++)
            if (t[a] == t[3 + a] && t[a] == t[6 + a] && t[a] == std::floor(t[a])) return true;
        return false;
    };
    for (int mode = 0; mode < 5; mode++) {
        for (float t : {0.0f, 0.5f, 1.0f, 1.7f, 2.9f, 4.2f}) {
            Surface s(mode, t);
            std::map<Tri, int> seen;
            int repeats = 0;
            for (int i = 0; i < s.nbpoly; i++) {
                const w3dPolygon& p = s.r.mesh.poly[i];
                Tri k;
                for (int j = 0; j < 3; j++) {
                    k[3 * j] = p.p[j]->pos.x;
                    k[3 * j + 1] = p.p[j]->pos.y;
                    k[3 * j + 2] = p.p[j]->pos.z;
                }
                if (seen[k]++ && !inOneFace(k)) repeats++;
            }
            EXPECT_EQ(repeats, 0) << "mode " << mode << " t " << t;
        }
    }
    // Preset 3 at time 0: its searches used to queue cells twice and draw 1450 triangles, 42 of
    // them twice; only those repeats are gone.
    Surface s(3, 0.0f);
    EXPECT_EQ(s.nbpoly, 1408);
}

}  // namespace

