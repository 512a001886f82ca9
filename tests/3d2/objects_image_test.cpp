#include <gtest/gtest.h>

#include <cstring>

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

}  // namespace
