/*
 * Checks the per-triangle and per-vertex operations a render list applies: lighting from the
 * transformed normal's z, the mean vertex colour, environment-mapped coordinates from the normal,
 * visibility by screen winding, and face and vertex normals with their transform. Tri bundles
 * three vertices with a triangle whose p pointers aim at them, so the triangle forms read that
 * vertex data.
 */
#include <gtest/gtest.h>

#include "3d2/w3drenduops.h"

namespace {

struct Tri {
    w3dPointPoly v[3];
    w3dPolygon t;
    Tri() {
        for (int k = 0; k < 3; k++) t.p[k] = &v[k];
    }
    // Positions go in as whole pixels and are stored as 16.16 by the shift.
    void Screen(int x0, int y0, int x1, int y1, int x2, int y2) {
        int xy[3][2] = {{x0, y0}, {x1, y1}, {x2, y2}};
        for (int k = 0; k < 3; k++) v[k].sx = xy[k][0] << 16, v[k].sy = xy[k][1] << 16;
    }
};

// The base colour is scaled by normal z and turns black for z at or below 0: z 0.5 halves {50,
// 100, 200} to {25, 50, 100}, and the vertex form must agree.
TEST(RenderListOps, FaceLightingScalesTheBaseColour) {
    struct Case {
        float z;
        uint8_t b, g, r, a;
    } cases[] = {{0.5f, 25, 50, 100, 0}, {0.0f, 0, 0, 0, 0}, {-0.3f, 0, 0, 0, 0},
                 {1.0f, 50, 100, 200, 0}};
    for (const Case& c : cases) {
        Tri x;
        x.t.baseColor = wPixel32{50, 100, 200, 0};
        x.t.tnormal = vector(0, 0, c.z);
        CalcColorNormal(x.t);
        EXPECT_EQ(x.t.color.Word(), (wPixel32{c.b, c.g, c.r, c.a}.Word())) << c.z;
        x.v[0].baseColor = x.t.baseColor;
        x.v[0].tnormal = x.t.tnormal;
        CalcColorNormalPoint(x.v[0]);
        EXPECT_EQ(x.v[0].color.Word(), x.t.color.Word());
    }
}

TEST(RenderListOps, ColourFromPointsIsTheIntegerMean) {
    Tri x;
    x.v[0].color = wRGB(255, 0, 0);
    x.v[1].color = wRGB(0, 255, 0);
    x.v[2].color = wRGB(0, 0, 255);
    // (255 + 0 + 0) / 3 = 85 in each channel.
    CalcColorNormalFromPoint(x.t);
    EXPECT_EQ(x.t.color.r, 85);
    EXPECT_EQ(x.t.color.g, 85);
    EXPECT_EQ(x.t.color.b, 85);
}

TEST(RenderListOps, EnvironmentMapping) {
    Tri x;
    x.v[0].tnormal = vector(0, 0, -1);
    x.v[1].tnormal = vector(0.5f, -0.5f, 0.7f);
    x.v[2].tnormal = vector(-0.25f, 0.25f, 0);
    // u = (x + 0.5)·2^24 and v = (y + 0.5)·2^24: normal x 0.5, y −0.5 gives u 1<<24 and v 0, and x
    // −0.25, y 0.25 gives 1<<22 and 3<<22.
    CalcTex1CoordEnvMap(x.t);
    EXPECT_EQ(x.t.tex1u[0], 1 << 23);
    EXPECT_EQ(x.t.tex1v[0], 1 << 23);
    EXPECT_EQ(x.t.tex1u[1], 1 << 24);
    EXPECT_EQ(x.t.tex1v[1], 0);
    EXPECT_EQ(x.t.tex1u[2], 1 << 22);
    EXPECT_EQ(x.t.tex2u[2], 0);   // the second texture only through its own call
    CalcTex2CoordEnvMap(x.t);
    EXPECT_EQ(x.t.tex2v[2], 3 << 22);
}

TEST(RenderListOps, VisibilityIsClockwiseOnTheScreen) {
    Tri x;
    x.Screen(0, 0, 10, 0, 0, 10);
    EXPECT_TRUE(Visible2d(x.t));
    x.Screen(0, 0, 0, 10, 10, 0);
    EXPECT_FALSE(Visible2d(x.t));
    // Collinear vertices are not visible either.
    x.Screen(0, 0, 5, 5, 10, 10);
    EXPECT_FALSE(Visible2d(x.t));
    // Far-off projections overflow 32 bits without undefined behaviour.
    x.v[0].sx = INT32_MIN, x.v[0].sy = INT32_MIN;
    x.v[1].sx = INT32_MAX, x.v[1].sy = 0;
    x.v[2].sx = 0, x.v[2].sy = INT32_MAX;
    (void)Visible2d(x.t);
}

// Normals of a clockwise-visible triangle point away from the viewer (+z); vertex normals
// are the normalised sums of the face normals around them.
TEST(RenderListOps, NormalsFaceAwayFromTheViewer) {
    w3dMeshPoly m;
    m.Init(2, 4);
    m.pt[0].pos = vector(0, 0, 0);
    m.pt[1].pos = vector(2, 0, 0);
    m.pt[2].pos = vector(0, 2, 0);
    m.pt[3].pos = vector(0, 0, 2);
    m.SetPoly(0, 0, 1, 2);
    m.SetPoly(1, 0, 3, 1);
    // Face 0,1,2 spans (2,0,0) and (0,2,0), whose cross product is (0,0,4); face 0,3,1 gives
    // (0,4,0).
    CalcNormalPoly(m);
    EXPECT_EQ(m.poly[0].normal.z, 4.0f);   // raw: twice the area
    CalcNormalPolyNormalize(m);
    EXPECT_EQ(m.poly[0].normal.z, 1.0f);
    EXPECT_EQ(m.poly[1].normal.y, 1.0f);
    // Vertex 0 belongs to both faces, so its normal is (0,1,1) normalised; vertices 2 and 3 each
    // touch only one face.
    CalcNormalPointNormalize(m);
    EXPECT_FLOAT_EQ(m.pt[0].normal.y, m.pt[0].normal.z);
    EXPECT_FLOAT_EQ(m.pt[2].normal.z, 1.0f);
    EXPECT_EQ(m.pt[3].normal.y, 1.0f);

    // The triangle form rotates by the normal matrix; the vertex form copies.
    matrice rotX(1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0);
    // The transform reads this global matrix, which maps (0,0,1) to (0,−1,0).
    info3d.curNormalMatrix = &rotX;
    TransformNormalPolyPoint(m);
    EXPECT_EQ(m.poly[0].tnormal.y, -1.0f);
    EXPECT_EQ(m.pt[2].tnormal.z, m.pt[2].normal.z);
}

}  // namespace
