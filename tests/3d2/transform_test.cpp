/*
 * Checks how w3dPointPoly and w3dMeshPoly turn positions into transformed and 16.16 screen
 * coordinates through the globals in info3d. ProjectionSetup sets the current matrix, zoom and
 * centre before any transform, and each case traces its expected values by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "3d2/w3dgeneral.h"

namespace {
matrice Identity() { return matrice(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0); }

struct ProjectionSetup {
    matrice m = Identity();
    // info3d.curMatrix points at this object's own m, so the setup must outlive every transform
    // that follows it.
    ProjectionSetup(float zoom, int xc, int yc) {
        info3d.curMatrix = &m;
        info3d.zoom = zoom;
        info3d.xc = xc;
        info3d.yc = yc;
    }
};

w3dPointPoly At(float x, float y, float z, float w = 0) {
    w3dPointPoly p;
    p.pos = vector(x, y, z);
    p.w = w;
    return p;
}
}  // namespace

TEST(Transform, ProjectsAboutTheCentreIn1616) {
    // With the identity matrix, x = 1 * 256 / 4 + 256 = 320 and y = 2 * 256 / 4 + 128 = 256, each
    // then shifted left 16 bits.
    ProjectionSetup s(256, 256, 128);
    w3dPointPoly p = At(1, 2, 4);
    p.Transform();
    EXPECT_EQ(p.tpos.z, 4.0f);
    EXPECT_EQ(p.sx, 320 * 65536);
    EXPECT_EQ(p.sy, 256 * 65536);
    p = At(-1, 0, 4);
    p.Transform();
    EXPECT_EQ(p.sx, 192 * 65536);
}

TEST(Transform, TruncatesTheFloatFactorTowardZero) {
    ProjectionSetup s(200, 0, 0);
    w3dPointPoly p = At(1, 0, 3);
    p.Transform();
    const float k = float(200 * 65536.0 / 3);
    EXPECT_EQ(p.sx, int(std::trunc(double(k))));
    p = At(-1, 0, 3);
    p.Transform();
    EXPECT_EQ(p.sx, -int(std::trunc(double(k))));   // toward zero, not floor

    ProjectionSetup s2(1, 0, 0);   // depth 0 and NaN give the x86 "invalid" value
    p = At(1, 1, 0);
    p.Transform();
    EXPECT_EQ(p.sx, INT32_MIN);
    p = At(NAN, 1, 1);
    p.Transform();
    EXPECT_EQ(p.sx, INT32_MIN);
}

TEST(Transform, DeformationsBlendByWeight) {
    ProjectionSetup s(256, 0, 0);
    matrice mat(0, -1, 0, 5, 1, 0, 0, 6, 0, 0, 1, 7);
    struct Case {
        float w, def;
        vector scaled, rotated;
    };
    // pos (1, 2, 3): mat takes it to (-2 + 5, 1 + 6, 3 + 7).
    const Case cases[] = {
        {1, 7, {1, 2, 3}, {1, 2, 3}},
        {0, 2, {2, 4, 6}, {3, 7, 10}},
        {0.5f, 1, {1, 2, 3}, {2, 4.5f, 6.5f}},
    };
    for (const Case& c : cases) {
        w3dPointPoly p = At(1, 2, 3, c.w);
        // The expected values fit a scale factor of w + (1 - w) * def: weight 0 with def 2 doubles
        // the point.
        p.TransformDeformScale(c.def);
        EXPECT_EQ(p.tpos.x, c.scaled.x);
        EXPECT_EQ(p.tpos.y, c.scaled.y);
        EXPECT_EQ(p.tpos.z, c.scaled.z);
        // Rotation starts again from pos, not from the scaled tpos: weight 0 gives mat applied to
        // (1, 2, 3), and 0.5 gives the midpoint of the two.
        p.TransformDeformRotate(&mat);
        EXPECT_EQ(p.tpos.x, c.rotated.x);
        EXPECT_EQ(p.tpos.y, c.rotated.y);
        EXPECT_EQ(p.tpos.z, c.rotated.z);
    }
}

TEST(Transform, MeshTransformsOnlyVerticesInUse) {
    ProjectionSetup s(256, 0, 0);
    w3dMeshPoly m;
    // Two vertices of room but one in use, so pt[1] keeps its zero tpos.
    m.Init(0, 0, 2, 1);
    m.pt[0].pos = vector(0, 0, 4);
    m.pt[1].pos = vector(0, 0, 4);
    m.Transform();
    EXPECT_EQ(m.pt[0].tpos.z, 4.0f);
    EXPECT_EQ(m.pt[1].tpos.z, 0.0f);
    // With no vertex in use, the scale pass leaves pt[0].tpos.z at the earlier 4.
    m.nbpt = 0;
    m.pt[0].pos = vector(0, 0, 8);
    m.TransformDeformScale(2);
    EXPECT_EQ(m.pt[0].tpos.z, 4.0f);
}
