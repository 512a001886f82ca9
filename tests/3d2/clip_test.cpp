/*
 * Checks GlobalAddClip against the near depth 2: triangles at or beyond it pass whole, triangles
 * wholly nearer are dropped, and one or two near vertices give new clip vertices in
 * info3d.clipMesh and new triangles in the sort list. The fixture resets that shared state before
 * each test and is reset again mid-test between cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "3d2/w3dgeneral.h"
#include "support/fatal.h"

namespace {
// A triangle at the given depths: vertex k at (k, 10 k, z_k), slot k with u = 1000 k, v = -k.
struct ClipSetup : ::testing::Test {
    w3dPointPoly pt[3];
    w3dPolygon tri;
    void SetUp() override {
        info3d.zNear = 2.0f;
        info3d.zoom = 256;
        info3d.xc = 256;
        info3d.yc = 128;
        info3d.clipMesh->nbpt = 0;
        info3d.clipMesh->nbpoly = 0;
        // Unlocked, then locked again, so a repeated SetUp starts from an empty locked list just
        // as the first did.
        info3d.sortList.Unlock();
        info3d.sortList.Lock();
    }
    void TearDown() override { info3d.sortList.Unlock(); }
    void Depths(float z0, float z1, float z2) {
        const float z[3] = {z0, z1, z2};
        for (int k = 0; k < 3; k++) {
            pt[k].tpos = vector(float(k), float(10 * k), z[k]);
            tri.p[k] = &pt[k];
            tri.tex1u[k] = 1000 * k;
            tri.tex1v[k] = -k;
            tri.tex2u[k] = 7 * k;
            tri.tex2v[k] = 3 * k;
        }
        // A render function that does nothing, so the clipped triangles can be checked to copy its
        // pointer.
        tri.RenderFunc = [](w3dItem*) {};
        tri.color = wRGB(1, 2, 3);
        tri.side = false;
    }
    int Added() const { return info3d.sortList.NbItem; }
    w3dPolygon* Item(int i) const { return static_cast<w3dPolygon*>(info3d.sortList.tab[i].item); }
};
}  // namespace

TEST_F(ClipSetup, TrianglesBeyondTheNearDepthPassUnchanged) {
    struct Case {
        float z0, z1, z2;
        int key;
    };
    // The key is the truncated sum of the depths: 2.5 + 3.5 + 4.9 = 10.9 gives 10, and 2 + 2 + 2
    // gives 6; depths exactly at zNear pass.
    for (Case c : {Case{2.5f, 3.5f, 4.9f, 10}, Case{2, 2, 2, 6}}) {
        Depths(c.z0, c.z1, c.z2);
        tri.GlobalAddClip();
        ASSERT_EQ(Added(), 1);
        EXPECT_EQ(Item(0), &tri);
        EXPECT_EQ(info3d.sortList.tab[0].key, c.key);
        EXPECT_EQ(info3d.clipMesh->nbpt, 0);
        SetUp();
    }
    Depths(1, 1, NAN);   // NaN counts as near: nothing left
    tri.GlobalAddClip();
    Depths(1, 1, 1);
    tri.GlobalAddClip();
    EXPECT_EQ(Added(), 0);
    EXPECT_EQ(info3d.clipMesh->nbpt, 0);
    EXPECT_EQ(info3d.clipMesh->nbpoly, 0);
    EXPECT_EQ(tri.key, 3);   // the key is set even for a dropped triangle
}

TEST_F(ClipSetup, OneNearVertexGivesTwoTrianglesAtKeyTwo) {
    Depths(1, 3, 3);
    tri.tex1u[0] = 0, tri.tex1u[1] = 1 << 24, tri.tex1u[2] = 0;
    tri.GlobalAddClip();
    ASSERT_EQ(Added(), 2);
    ASSERT_EQ(info3d.clipMesh->nbpt, 2);
    ASSERT_EQ(info3d.clipMesh->nbpoly, 2);
    w3dPointPoly* A = &info3d.clipMesh->pt[0];
    w3dPointPoly* B = &info3d.clipMesh->pt[1];
    // Edge 0-1 runs from z 1 to z 3, so zNear 2 sits at t = 0.5, giving (0.5, 5, 2).
    EXPECT_EQ(A->tpos.x, 0.5f);   // halfway along 0-1
    EXPECT_EQ(A->tpos.y, 5.0f);
    EXPECT_EQ(A->tpos.z, 2.0f);
    EXPECT_EQ(B->tpos.x, 1.0f);   // halfway along 0-2
    // Projected x: 1/2 times the zoom of 256, plus the centre 256, in 16.16.
    EXPECT_EQ(B->sx, int(float(1.0f / 2.0f * 256 * 65536.0)) + 256 * 65536);
    w3dPolygon *P0 = Item(0), *P1 = Item(1);
    EXPECT_EQ(P0->p[0], &pt[1]);
    EXPECT_EQ(P0->p[1], &pt[2]);
    EXPECT_EQ(P0->p[2], A);
    EXPECT_EQ(P1->p[0], A);
    EXPECT_EQ(P1->p[1], &pt[2]);
    EXPECT_EQ(P1->p[2], B);
    EXPECT_EQ(P0->key, 2);
    EXPECT_EQ(info3d.sortList.tab[1].key, 2);
    // P0 is (vertex 1, vertex 2, A), so A's u is half of 1 << 24.
    EXPECT_EQ(P0->tex1u[0], 1 << 24);
    EXPECT_EQ(P0->tex1u[1], 0);
    EXPECT_EQ(P0->tex1u[2], 1 << 23);
    EXPECT_EQ(P1->tex2u[2], 7);   // 0.5 * 0 + 0.5 * 14
    EXPECT_FALSE(P0->side);
    EXPECT_EQ(P1->color.Word(), wRGB(1, 2, 3).Word());
    EXPECT_EQ(P1->RenderFunc, tri.RenderFunc);
}

TEST_F(ClipSetup, SlotsTurnWithTheirTextureCoordinates) {
    // Vertex 1 is the only near one; the slots rotate so it comes first, the texture coordinates
    // move with it and index does not.
    Depths(3, 1, 3);
    tri.index[0] = 40, tri.index[1] = 41, tri.index[2] = 42;
    tri.GlobalAddClip();
    EXPECT_EQ(tri.p[0], &pt[1]);   // the near vertex comes first, persistently
    EXPECT_EQ(tri.p[1], &pt[2]);
    EXPECT_EQ(tri.p[2], &pt[0]);
    EXPECT_EQ(tri.tex1u[0], 1000);
    EXPECT_EQ(tri.tex1v[0], -1);
    EXPECT_EQ(tri.tex2u[0], 7);
    EXPECT_EQ(tri.tex2v[2], 0);
    EXPECT_EQ(tri.index[0], 40);   // indices stay
    EXPECT_EQ(Added(), 2);

    SetUp();
    Depths(1, 1, 5);   // the far vertex comes first; one triangle (B, far, A)
    tri.GlobalAddClip();
    ASSERT_EQ(Added(), 1);
    w3dPointPoly* A = &info3d.clipMesh->pt[0];
    EXPECT_EQ(tri.p[0], &pt[2]);
    EXPECT_EQ(A->tpos.x, 0.25f * 2 + 0.75f * 0);   // 0.25 far + 0.75 the vertex now in slot 1
    EXPECT_EQ(A->tpos.z, 2.0f);
    w3dPolygon* P = Item(0);
    // B, the clip vertex after A, lies on the edge to slot 2.
    EXPECT_EQ(P->p[0], A + 1);
    EXPECT_EQ(P->p[1], &pt[2]);
    EXPECT_EQ(P->p[2], A);
    EXPECT_EQ(P->tex1u[1], 2000);
    EXPECT_EQ(P->tex1u[2], 500);   // 0.25 * 2000 + 0.75 * 0
}

TEST_F(ClipSetup, FullClipMeshIsFatal) {
    CatchFatal guard;
    Depths(1, 3, 3);
    // Each ClipCas1 adds two clip vertices, so 500 calls fill the 1000 places.
    for (int i = 0; i < 500; i++) tri.ClipCas1();
    EXPECT_EQ(info3d.clipMesh->nbpt, 1000);
    try {
        tri.ClipCas1();
        FAIL() << "the 1001st clip vertex was accepted";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "plus de place pour le clip");
    }
    // The refused call leaves the count where it was.
    EXPECT_EQ(info3d.clipMesh->nbpt, 1000);
}
