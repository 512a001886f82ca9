/*
 * Exercises the mesh modelling helpers on a single right triangle: Subdivide into four, Bevel into
 * a cap and walls, and the planar texture-coordinate functions. Each test builds its meshes with
 * Init, runs one helper and checks counts, positions, indices and the attributes carried over.
 * With a CatchFatal guard in scope, a destination without room or a polygon index outside the mesh
 * ends the call with a FatalError, whose text and caption are checked.
 */
#include <gtest/gtest.h>

#include "3d2/w3dmodelling.h"
#include "support/fatal.h"

namespace {

// The Init calls in these tests bear out the order: room for polys triangles, one in use, room for
// pts points, three in use. Weights 0.2, 0.4 and 0.6 make interpolated weights checkable.
void OneTriangle(w3dMeshPoly& m, int polys, int pts) {
    m.Init(polys, 1, pts, 3);
    m.pt[0].pos = vector(0, 0, 0);
    m.pt[1].pos = vector(2, 0, 0);
    m.pt[2].pos = vector(0, 2, 0);
    for (int k = 0; k < 3; k++) m.pt[k].w = 0.2f * (k + 1);
    m.SetPoly(0, 0, 1, 2);
}

TEST(Modelling, SubdivideSplitsIntoFourWithSixOwnVertices) {
    w3dMeshPoly src, dst;
    OneTriangle(src, 1, 3);
    src.poly[0].color = wRGB(1, 2, 3);
    src.poly[0].tex1u[1] = 77;
    dst.Init(4, 0, 6, 0);
    Subdivide(src, dst, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
    ASSERT_EQ(dst.nbpoly, 4);
    ASSERT_EQ(dst.nbpt, 6);
    // Points 3, 4 and 5 are the midpoints of edges 0-1, 1-2 and 2-0, appended after the three
    // source corners.
    const float want[6][2] = {{0, 0}, {2, 0}, {0, 2}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(dst.pt[i].pos.x, want[i][0]) << i;
        EXPECT_EQ(dst.pt[i].pos.y, want[i][1]) << i;
    }
    // Point 3 sits halfway along edge 0-1, so its weight is (0.2 + 0.4) * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(dst.pt[3].w, 0.3f);
    // One triangle per source corner, then the middle one on the three midpoints; each copies the
    // source's colour and texture coordinates.
    const int tris[4][3] = {{0, 3, 5}, {1, 4, 3}, {2, 5, 4}, {3, 4, 5}};
    for (int t = 0; t < 4; t++) {
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(dst.poly[t].index[k], tris[t][k]);
            EXPECT_EQ(dst.poly[t].p[k], &dst.pt[tris[t][k]]);
        }
        EXPECT_EQ(dst.poly[t].color.Word(), src.poly[0].color.Word());
        EXPECT_EQ(dst.poly[t].tex1u[1], 77);
    }

    // Edge points are sums scaled about the origin; a destination is appended to.
    w3dMeshPoly more;
    more.Init(8, 4, 10, 4);
    // With a first factor of 1 instead of 0.5, point 7 (the first new point after the four already
    // held) is (0,0) + (2,0) = x 2. The source's point 0 becomes point 4, so the first appended
    // triangle starts at index 4.
    Subdivide(src, more, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(more.nbpoly, 8);
    EXPECT_EQ(more.nbpt, 10);
    EXPECT_EQ(more.pt[7].pos.x, 2.0f);
    EXPECT_EQ(more.poly[4].index[0], 4);
}

TEST(Modelling, SubdivideRefusesAMeshWithoutRoom) {
    CatchFatal guard;
    w3dMeshPoly src, dst;
    OneTriangle(src, 1, 3);
    try {
        Subdivide(src, dst, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "mesh non initialisé pour subdivide");
        EXPECT_EQ(e.caption, "BaD TriiP!!");
    }
    dst.Init(3, 0, 6, 0);
    try {
        Subdivide(src, dst, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "nbpolymax trop petit");
    }
    dst.Init(4, 0, 5, 0);
    // Room for only five points is refused as well, and nbpoly stays 0, so nothing was written
    // before the check.
    EXPECT_THROW(Subdivide(src, dst, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f), FatalError);
    EXPECT_EQ(dst.nbpoly, 0);
}

TEST(Modelling, BevelBuildsACapAndWalls) {
    w3dMeshPoly m;
    OneTriangle(m, 8, 6);
    m.poly[0].normal = vector(0, 0, 4);
    // Inset 0 and shift 0 put the cap exactly on the source triangle; 8 triangles and 6 points are
    // just enough for one source plus seven new triangles and three plus three points.
    Bevel(m, 0, 0.0f, 0.0f);   // exactly seven triangles and three vertices free
    ASSERT_EQ(m.nbpoly, 8);
    ASSERT_EQ(m.nbpt, 6);
    for (int j = 0; j < 3; j++) {
        EXPECT_NEAR(m.pt[3 + j].pos.x, m.pt[j].pos.x, 1e-6);
        EXPECT_NEAR(m.pt[3 + j].pos.y, m.pt[j].pos.y, 1e-6);
        EXPECT_EQ(m.pt[3 + j].w, m.pt[j].w);
    }
    const int want[7][3] = {{3, 2, 0}, {4, 0, 1}, {5, 1, 2}, {3, 0, 4},
                            {4, 1, 5}, {5, 2, 3}, {3, 4, 5}};
    for (int t = 0; t < 7; t++)
        for (int k = 0; k < 3; k++) EXPECT_EQ(m.poly[1 + t].index[k], want[t][k]) << t;
    // The cap, the last triangle, keeps the source's normal.
    EXPECT_EQ(m.poly[7].normal.z, 4.0f);

    // The cap moves by normal * inset and scales by shift + 1 about its centre.
    w3dMeshPoly r;
    OneTriangle(r, 8, 6);
    r.poly[0].normal = vector(0, 0, 4);
    Bevel(r, 0, 0.5f, -0.5f);
    // The normal (0,0,4) times the inset 0.5 lifts the cap to z 2. The centre's x is 2/3; a shift
    // of -0.5 scales by 0.5, so point 4 lands at (2 - 2/3) * 0.5 + 2/3.
    EXPECT_EQ(r.pt[3].pos.z, 2.0f);
    EXPECT_NEAR(r.pt[4].pos.x, (2 - 0.666f) * 0.5f + 0.666f, 1e-5);
}

TEST(Modelling, BevelWithoutRoomIsFatal) {
    CatchFatal guard;
    struct Case {
        int polys, pts, numpoly;
        const char* text;
    } cases[] = {{7, 6, 0, "nbpolymax trop petit"},
                 {8, 5, 0, "nbptmax trop petit"},
                 {8, 6, 1, "Bevel : numpoly hors du mesh"},
                 {8, 6, -1, "Bevel : numpoly hors du mesh"}};
    // The cases fall just short: one triangle short, one point short, and indices 1 and -1 in a
    // mesh holding only triangle 0.
    for (const Case& c : cases) {
        w3dMeshPoly m;
        OneTriangle(m, c.polys, c.pts);
        try {
            Bevel(m, c.numpoly, 0.3f, -0.3f);
            ADD_FAILURE() << c.text;
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, c.text);
        }
    }
}

TEST(Modelling, PlanarTextureCoordinates) {
    w3dMeshPoly m;
    OneTriangle(m, 1, 3);
    // Point 1 is given z = -3 so that the ZX mapping below has a negative coordinate to work on.
    m.pt[1].pos = vector(1, 0, -3);
    CalcTexLinearXY(m, 2.0f, 1.0f, 0.5f, 0.0f);
    // Coordinates are fixed point with 2^24 per texture. x is divided by 2 and offset by 0.5: x 0
    // gives 1 << 23, x 1 gives 1 << 24, and y 2 divided by 1 gives 2 << 24.
    EXPECT_EQ(m.poly[0].tex1u[0], 1 << 23);
    EXPECT_EQ(m.poly[0].tex1u[1], 1 << 24);
    EXPECT_EQ(m.poly[0].tex1v[2], 2 << 24);
    CalcTexLinearZX(m, 4.0f, 1.0f, 0.0f, 0.0f);
    // z = -3 divided by 4 gives -0.75 * 2^24 = -(3 << 22), and x 1 gives v = 1 << 24; the second
    // texture's coordinates stay at zero.
    EXPECT_EQ(m.poly[0].tex1u[1], -(3 << 22));   // negative, truncated toward zero
    EXPECT_EQ(m.poly[0].tex1v[1], 1 << 24);
    EXPECT_EQ(m.poly[0].tex2u[1], 0);
    // 1/3 of a texture width is not a whole number of 16.16 texels: truncated, not rounded.
    CalcTexLinearYZ(m, 3.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(m.poly[0].tex1u[2], 11184811);
}

}  // namespace
