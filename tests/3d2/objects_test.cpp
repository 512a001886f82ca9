#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "3d2/w3dobject.h"
#include "support/fatal.h"
#include "support/scoped_value.h"
#include "utils/crand.h"
#include "utils/wbudgets.h"

namespace {

// A sphere of init passes (those up to stop keeping their source) and bevel steps, its new
// points at the midpoints, to be built into r.
void SetSph(w3dObjectPolySph& s, w3dRenduListPoly& r, int init, int stop, int bevel) {
    s.rendu = &r;
    s.init = init;
    s.stop = stop;
    s.bevel = bevel;
    s.c1 = s.c2 = s.c3 = s.c4 = s.c5 = s.c6 = 0.5f;
}

// The counts a sphere reaches, and arrays no larger than they are: thousands of small spheres
// take little memory.
TEST(Objects, SphCounts) {
    struct Case {
        int init, stop, bevel, polys, pts;
    } cases[] = {{0, 0, 0, 4, 4},        {1, 0, 0, 16, 24},        {2, 0, 0, 64, 96},
                 {3, 3, 0, 288, 432},    {3, 0, 0, 256, 384},      {0, 0, 2, 4 + 4 * 14, 4 + 4 * 6},
                 {1, 1, 1, 16 + 16 * 7, 24 + 16 * 3},             {6, 0, 0, 16384, 24576},
                 {-1, 0, 0, 0, 0},       {-2, 0, 0, 4, 4}};
    for (const Case& c : cases) {
        w3dRenduListPoly r;
        w3dObjectPolySph s;
        SetSph(s, r, c.init, c.stop, c.bevel);
        s.Init();
        EXPECT_EQ(r.mesh.nbpoly, c.polys) << c.init << "/" << c.stop << "/" << c.bevel;
        EXPECT_EQ(r.mesh.nbpt, c.pts) << c.init << "/" << c.stop << "/" << c.bevel;
        EXPECT_EQ(r.mesh.NbPolyMax, c.polys) << c.init << "/" << c.stop << "/" << c.bevel;
        EXPECT_EQ(r.mesh.NbPtMax, c.pts) << c.init << "/" << c.stop << "/" << c.bevel;
    }
}

TEST(Objects, SphWithMidpointsKeepsTheTetrahedron) {
    w3dRenduListPoly r;
    w3dObjectPolySph s;
    s.rendu = &r;
    s.init = 2;
    s.c1 = s.c2 = s.c3 = s.c4 = s.c5 = s.c6 = 0.5f;
    s.Init();
    // Midpoints keep every point on the seed faces: none below the base plane y = -0.66, and
    // the base's own four level-1 triangles give it 24 points at least.
    int onBase = 0;
    for (int i = 0; i < r.mesh.nbpt; i++) {
        EXPECT_GE(r.mesh.pt[i].pos.y, -0.66f);
        EXPECT_LE(r.mesh.pt[i].pos.y, 2.0f);
        if (r.mesh.pt[i].pos.y == -0.66f) onBase++;
    }
    EXPECT_GE(onBase, 24);
    EXPECT_GT(r.mesh.poly[0].normal * r.mesh.poly[0].normal, 0.0f);
}

// A sphere holds at most 20000 triangles and 30000 points: the pass or bevel step that would
// go past them is fatal, as it always was.
TEST(Objects, SphPassesBeyondTheMeshAreFatal) {
    CatchFatal guard;
    struct Case {
        int init, stop, bevel;
    } cases[] = {{7, 0, 0}, {6, 0, 1}, {6, 6, 0}, {3, 0, 1 << 30}};
    for (const Case& c : cases) {
        w3dRenduListPoly r;
        w3dObjectPolySph s;
        SetSph(s, r, c.init, c.stop, c.bevel);
        EXPECT_EQ(FatalOf([&] { s.Init(); }).text, "nbpolymax trop petit") << c.init << "/" << c.stop << "/" << c.bevel;
    }
}

TEST(Objects, SphBevelStacksSteps) {
    w3dRenduListPoly r;
    w3dObjectPolySph s;
    s.rendu = &r;
    s.init = 0;
    s.bevel = 2;
    s.Init();
    EXPECT_EQ(r.mesh.nbpoly, 4 + 4 * 14);
    EXPECT_EQ(r.mesh.nbpt, 4 + 4 * 6);
}

TEST(Objects, PlaqueLayout) {
    w3dRenduListPoly r;
    r.map1 = 1;
    w3dObjectPolyPlaque p;
    p.rendu = &r;
    p.nbx = 2, p.Nby = 1, p.t1 = p.t2 = 1, p.dir = 0, p.typecoeff = 1;
    p.Init();
    ASSERT_EQ(r.mesh.nbpoly, 4);
    ASSERT_EQ(r.mesh.nbpt, 6);
    EXPECT_EQ(r.mesh.pt[0].pos.x, -1.0f);
    EXPECT_EQ(r.mesh.pt[2].pos.x, 1.0f);
    EXPECT_EQ(r.mesh.pt[0].pos.y, -0.5f);
    EXPECT_EQ(r.mesh.pt[3].pos.y, 0.5f);
    EXPECT_EQ(r.mesh.poly[0].index[0], 0);
    EXPECT_EQ(r.mesh.poly[0].index[1], 1);
    EXPECT_EQ(r.mesh.poly[0].index[2], 3);
    EXPECT_EQ(r.mesh.poly[0].tex1u[0], 0);   // x = -1 of an extent of 2: the texture's edge
    EXPECT_FLOAT_EQ(r.mesh.pt[1].w, 1 - r.mesh.pt[1].pos.len());
}

TEST(Objects, PlaqueWeightsDrawFromTheSharedSequence) {
    CRandReset();
    float w[2];
    for (float& x : w) {
        w3dRenduListPoly r;
        w3dObjectPolyPlaque p;
        p.rendu = &r;
        p.nbx = p.Nby = 1, p.t1 = p.t2 = 1;
        p.Init();
        x = r.mesh.pt[0].w;
    }
    EXPECT_NE(w[0], w[1]);
    CRandReset();
    int first = CRand();
    EXPECT_FLOAT_EQ(w[0], float(((long long)first * 500 >> 15) / 500.0));
}

// A plate of no cells is empty: no triangle, its line (or point) of vertices, and nothing to
// bevel. It is prepared and drawn like any other.
TEST(Objects, EmptyPlatesAreHarmless) {
    struct Case {
        int nbx, nby, bevel, dir;
    } cases[] = {{0, 3, 0, 0}, {4, 0, 0, 1}, {0, 0, 0, 5}, {0, 2, 1, 2}, {3, 0, 2, 4}};
    for (const Case& c : cases) {
        w3dRenduListPoly r;
        r.typerendu = 2;
        r.CalcNormal = 1;
        r.map1 = 1;
        w3dObjectPolyPlaque p;
        p.rendu = &r;
        p.nbx = c.nbx, p.Nby = c.nby, p.bevel = c.bevel, p.dir = c.dir, p.t1 = p.t2 = 1;
        p.Init();
        EXPECT_EQ(r.mesh.nbpoly, 0) << c.nbx << "x" << c.nby;
        EXPECT_EQ(r.mesh.nbpt, (c.nbx + 1) * (c.nby + 1)) << c.nbx << "x" << c.nby;
        matrice m(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 5);
        info3d.curMatrix = info3d.curNormalMatrix = &m;
        info3d.sortList.Lock();
        p.Run();
        EXPECT_EQ(info3d.sortList.NbItem, 0);
        info3d.sortList.Unlock();
    }
}

// Only what cannot be built is refused: negative counts, and plates whose mesh would pass the
// bound of a mesh's arrays (worked out without wrapping around). The bound is lowered for the
// cases next to it, so that they stay small.
TEST(Objects, BadPlaquesAreFatal) {
    CatchFatal guard;
    const char* kNegative = "Plaque : nbx ou Nby negatif";
    const char* kTooLarge = "Plaque : nbx ou Nby trop grand";
    struct Case {
        int nbx, nby, bevel;
        const char* text;   // nullptr: built
    } engine[] = {{-1, 3, 0, kNegative},
                  {3, -1, 0, kNegative},
                  {-1, 0, 0, kNegative},
                  {100000, 100000, 0, kTooLarge},
                  {2147483647, 2147483647, 0, kTooLarge},
                  {2147483647, 0, 0, kTooLarge},   // no triangle, but more vertices than an int counts
                  {0, 2147483647, 0, kTooLarge},
                  {2, 2, 1, "nbpolymax trop petit"}},
      lowered[] = {{4, 4, 0, nullptr}, {4, 5, 0, kTooLarge}, {5, 4, 0, kTooLarge}, {0, 24, 0, nullptr}};
    auto check = [](const Case& c) {
        w3dRenduListPoly r;
        w3dObjectPolyPlaque p;
        p.rendu = &r;
        p.nbx = c.nbx, p.Nby = c.nby, p.bevel = c.bevel, p.t1 = p.t2 = 1;
        try {
            p.Init();
            EXPECT_EQ(c.text, nullptr) << c.nbx << "x" << c.nby;
            EXPECT_EQ(r.mesh.nbpoly, 2 * c.nbx * c.nby);
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, c.text ? c.text : "(built)") << c.nbx << "x" << c.nby;
        }
    };
    for (const Case& c : engine) check(c);
    // A 4x4 plate: 32 triangles on 25 vertices.
    ScopedValue<long long> bound(engineBudgets.meshBytes, w3dMeshPoly::Bytes(32, 25));
    for (const Case& c : lowered) check(c);
}

// 12 triangles on 8 shared corners, every face wound outward.
TEST(Objects, CubeFacesAllTurnOutward) {
    w3dRenduListPoly r;
    r.CalcNormal = 2;
    w3dObjectCube c;
    c.rendu = &r;
    c.Init();
    ASSERT_EQ(r.mesh.nbpoly, 12);
    ASSERT_EQ(r.mesh.nbpt, 8);
    for (int t = 0; t < 12; t++) {
        const w3dPolygon& p = r.mesh.poly[t];
        vector centre = (p.p[0]->pos + p.p[1]->pos + p.p[2]->pos) * (1.0f / 3);
        EXPECT_GT(p.normal * centre, 0) << t;
    }
}

TEST(Objects, TestSquareAndSphere) {
    w3dRenduListPoly r;
    r.CalcNormal = 2;
    w3dObjectPolyTest t;
    t.rendu = &r;
    t.Init();
    EXPECT_EQ(r.mesh.poly[0].color.Word(), wRGB(0, 50, 100).Word());
    EXPECT_EQ(r.mesh.pt[3].pos.x, 1.0f);
    EXPECT_EQ(r.mesh.poly[0].normal.z, 1.0f);   // the square is in place before the normals

    w3dRenduListPoly u;
    u.uni = true;
    u.color = wRGB(9, 8, 7);
    w3dObjectPolyTest t2;
    t2.rendu = &u;
    t2.Init();
    EXPECT_EQ(u.mesh.poly[1].color.Word(), wRGB(9, 8, 7).Word());

    w3dRenduListPoly s;
    w3dObjectSphere sp;
    sp.rendu = &s;
    sp.Init();
    EXPECT_EQ(s.mesh.NbPolyMax, 2000);
    EXPECT_EQ(s.mesh.NbPtMax, 6000);
    EXPECT_EQ(s.mesh.nbpoly, 0);   // room only: it holds nothing
    EXPECT_EQ(s.mesh.nbpt, 0);
}

}  // namespace
