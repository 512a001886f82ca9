#include <gtest/gtest.h>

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

// A culled, flat-lit cube turned to several sides. In view space the faces whose outward normal
// points away from the camera are the ones culling keeps and light reaches (lit by the normal's
// z); over a closed box they tile its outline. Each such face must show at the projection of its
// centre in the cube's colour times its light: a face wound the other way is culled or dark there.
TEST(ObjectsImage, CulledLitCubeShowsEveryFaceLit) {
    const vector kAngles[] = {{0.5f, 0.6f, 0}, {-0.45f, 0.7f, 0.2f}, {2.6f, -0.5f, 0.3f},
                              {0.7f, 3.8f, 0}, {-2.2f, 2.2f, 0.4f}, {1.9f, -1.1f, 0.6f}};
    const vector kNormals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    const wPixel32 colour = wRGB(60, 200, 90);
    int checked[6] = {};
    for (const vector& angles : kAngles) {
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
        cube.world.lwcalcule(angles, vector(0, 0, 7), vector(1, 1, 1));
        cube.worldNormal = matrice(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0);   // normals come from view space
        scene.Init();
        scene.Run(dest, 0.5f, 256, 256, 128);
        SaveShot(dest, "objects_cube_culled_" + std::to_string(&angles - kAngles));

        const vector origin = vector(0, 0, 0).rottrans(cube.world);
        for (int f = 0; f < 6; f++) {
            const vector c = kNormals[f].rottrans(cube.world);   // the face's centre, in view space
            const vector n = c - origin;                          // its outward unit normal
            if (n * c <= 0) continue;                             // turned to the camera: culled
            ASSERT_GT(n.z, 0.1f) << "pick views that show the kept faces squarely";
            const int x = int(256 + 256 * c.x / c.z), y = int(128 + 256 * c.y / c.z);
            const wPixel32 got = dest.Row(y)[x], want = colour * n.z;
            EXPECT_NEAR(got.r, want.r, 2) << "face " << f << " view " << (&angles - kAngles);
            EXPECT_NEAR(got.g, want.g, 2) << "face " << f << " view " << (&angles - kAngles);
            EXPECT_NEAR(got.b, want.b, 2) << "face " << f << " view " << (&angles - kAngles);
            checked[f]++;
        }
    }
    for (int f = 0; f < 6; f++) EXPECT_GT(checked[f], 0) << "face " << f << " never seen";
}

}  // namespace
