#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "3d2/w3dobject.h"
#include "support/shots.h"

namespace {

// Draws one node lit and flat into a cleared frame, saves it as a shot to look at,
// and checks that it drew something.
void Render(w3dObjectPoly& node, w3dRenduListPoly& r, float depth, const char* file) {
    r.typerendu = 2;
    r.CalcNormal = 4, r.TransformNormal = 1, r.TypeColor = 2, r.CalcColor = 2;
    wSurface32 dest(512, 256);
    std::memset(dest.bits, 0, 512 * 256 * 4);
    w3dBaseScene scene;
    scene.tri = 1;
    scene.root = &node;
    node.world = matrice(0.8f, 0, 0.6f, 0, 0.36f, 0.8f, -0.48f, 0, -0.48f, 0.6f, 0.64f, depth);
    node.worldNormal = matrice(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0);
    scene.Init();
    info3d.time = 0.5f;
    scene.Run(dest, 0.5f, 256, 256, 128);
    SaveShot(dest, file);
    int drawn = 0;
    for (int i = 0; i < 512 * 256; i++) drawn += dest.bits[i].Word() != 0;
    EXPECT_GT(drawn, 1000) << file;
}

TEST(ObjectsImage, LitSphereCubeAndMetaball) {
    {
        w3dRenduListPoly r;
        r.uni = true;
        r.color = wRGB(200, 120, 40);
        w3dObjectPolySph s;
        s.rendu = &r;
        s.init = 4;
        s.c1 = s.c2 = s.c3 = 0.6f;
        s.c4 = s.c5 = s.c6 = 0.5f;
        Render(s, r, 8, "objects_sphere");
    }
    {
        w3dRenduListPoly r;
        r.uni = true;
        r.color = wRGB(60, 200, 90);
        w3dObjectCube c;
        c.rendu = &r;
        Render(c, r, 6, "objects_cube");
    }
    {
        w3dRenduListPoly r;
        w3dObjectMetaball m;
        m.mode = 0;
        m.rendu = &r;
        Render(m, r, 40, "objects_metaball");
    }
}

// A culled, flat-lit cube, its normals computed every frame in view space. Culling keeps the
// triangles that are clockwise on screen and light reaches the normals whose z points away from
// the camera, so a cube wound outward shows its inside: its far faces. Mirrored through its
// centre (a scale of -1 on all three axes) it shows its outside: its near faces. Each shown face
// must appear at the projection of its centre in the cube's colour times its light (black when
// the drawn normal turns to the camera), and a cube
// straight ahead must show the size of the face it is seen by: 2 units at 7 or at 5 units away.
TEST(ObjectsImage, CulledLitCubeShowsItsInsideUnlessMirrored) {
    const vector kAngles[] = {{0, 0, 0},       {0.5f, 0.6f, 0},  {-0.45f, 0.7f, 0.2f}, {2.6f, -0.5f, 0.3f},
                              {0.7f, 3.8f, 0}, {-2.2f, 2.2f, 0.4f}, {1.9f, -1.1f, 0.6f}};
    const vector kCentres[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    const wPixel32 colour = wRGB(60, 200, 90);
    const struct Side {
        const char* name;
        float scale;
        bool nearFaces;   // the faces turned to the camera show, else those turned away
        int straightSize;   // the lit square of the cube straight ahead, in pixels
    } kSides[] = {{"inside", 1, false, 73}, {"outside", -1, true, 102}};
    for (const Side& side : kSides) {
        int checked[6] = {};
        for (const vector& angles : kAngles) {
            const int view = int(&angles - kAngles);
            w3dRenduListPoly r;
            r.uni = true;
            r.color = colour;
            r.typerendu = 2;
            r.CalcNormal = 4, r.TransformNormal = 1, r.TypeColor = 2, r.CalcColor = 2;
            r.FaceVisible = 0;
            w3dObjectCube cube;
            cube.rendu = &r;
            wSurface32 dest(512, 256);
            std::memset(dest.bits, 0, 512 * 256 * 4);
            w3dBaseScene scene;
            scene.tri = 1;
            scene.root = &cube;
            cube.world.lwcalcule(angles, vector(0, 0, 6), vector(side.scale, side.scale, side.scale));
            cube.worldNormal = matrice(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0);   // normals come from view space
            scene.Init();
            scene.Run(dest, 0.5f, 256, 256, 128);
            SaveShot(dest, std::string("objects_cube_") + side.name + "_" + std::to_string(view));

            if (view == 0) {
                int left = 512, right = -1, top = 256, bottom = -1;
                for (int y = 0; y < 256; y++)
                    for (int x = 0; x < 512; x++)
                        if (dest.Row(y)[x].Word() != 0)
                            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                            bottom = std::max(bottom, y);
                EXPECT_NEAR(right - left + 1, side.straightSize, 1) << side.name;
                EXPECT_NEAR(bottom - top + 1, side.straightSize, 1) << side.name;
            }
            const vector origin = vector(0, 0, 0).rottrans(cube.world);
            for (int f = 0; f < 6; f++) {
                const vector c = kCentres[f].rottrans(cube.world);   // the face's centre, in view space
                const vector n = c - origin;                          // its outward unit normal
                if ((n * c < 0) != side.nearFaces) continue;          // the other side: culled
                // The normal drawn: the mirror turns the winding, so the outside's is the inward one.
                const float lightZ = side.nearFaces ? -n.z : n.z;
                if (std::fabs(lightZ) < 0.1f) continue;               // edge-on
                const int x = int(256 + 256 * c.x / c.z), y = int(128 + 256 * c.y / c.z);
                const wPixel32 got = dest.Row(y)[x], want = colour * std::max(lightZ, 0.0f);
                EXPECT_NEAR(got.r, want.r, 2) << side.name << " face " << f << " view " << view;
                EXPECT_NEAR(got.g, want.g, 2) << side.name << " face " << f << " view " << view;
                EXPECT_NEAR(got.b, want.b, 2) << side.name << " face " << f << " view " << view;
                checked[f]++;
            }
        }
        for (int f = 0; f < 6; f++) EXPECT_GT(checked[f], 0) << side.name << " face " << f << " never seen";
    }
}

}  // namespace
