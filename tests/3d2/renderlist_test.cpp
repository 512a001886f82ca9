/*
 * Drives w3dRenduListPoly through Init and Run: texture checks that end in a fatal error, the
 * defaults Init writes and the drawer it picks, which triangles Run projects and hands to the
 * global sort list, the lighting and mapping redone on each Run, and meshes whose counts their
 * arrays cannot back. Square supplies a two-triangle mesh with one triangle of each winding. Frame
 * points the global info3d at a 64x64 target and camera and holds the sort list locked from its
 * construction to its destruction.
 */
#include <gtest/gtest.h>

#include "3d2/w3drendu.h"
#include "support/fatal.h"

namespace {

// A 2x2 square centred on the origin in the plane z = 0.
void Square(w3dMeshPoly& m) {
    m.Init(2, 4);
    m.pt[0].pos = vector(-1, -1, 0);
    m.pt[1].pos = vector(1, -1, 0);
    m.pt[2].pos = vector(-1, 1, 0);
    m.pt[3].pos = vector(1, 1, 0);
    m.SetPoly(0, 0, 1, 2);   // clockwise on the screen: visible
    m.SetPoly(1, 1, 2, 3);   // counter-clockwise
}

// A scene-run context: identity camera 5 units in front, a 64x64 destination.
struct Frame {
    wSurface32 dest{64, 64};
    matrice m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 5};
    matrice n{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    Frame() {
        info3d.dest = &dest;
        info3d.bits = dest.bits;
        info3d.width = info3d.height = info3d.pitch = 64;
        info3d.xc = info3d.yc = 32;
        info3d.zoom = 64;
        info3d.zNear = 2;
        info3d.curMatrix = &m;
        info3d.curNormalMatrix = &n;
        // The shared clip mesh starts with no vertices or triangles.
        info3d.clipMesh->nbpoly = info3d.clipMesh->nbpt = 0;
        info3d.sortList.Lock();
    }
    ~Frame() { info3d.sortList.Unlock(); }
};

TEST(RenderList, TextureChecksAreFatal) {
    // With the guard in place, a fatal error arrives as a FatalError carrying the text and caption
    // checked below.
    CatchFatal guard;
    wSurface32 good(256, 256), wide(512, 256);
    // The copy keeps pitch 512 while its width becomes 256, and mode 6 still rejects it.
    wSurface32 window = wide;
    window.width = 256;   // a 256x256 window of a wider image: pitch 512
    struct Case {
        int typerendu;
        wSurface32 *t1, *t2;
        const char* text;
    } cases[] = {{5, nullptr, nullptr, "Texture non definie pour rendu"},
                 {6, &window, nullptr, "Texture must be 256*256"},
                 {9, &good, nullptr, "Texture2 non definie pour rendu"},
                 {9, &good, &wide, "Texture2 must be 256*256"},
                 {9, nullptr, &good, "Texture non definie pour rendu"}};
    // Mode 9 checks the first texture before the second: when the first is missing, the first
    // message is reported even though the second is good.
    for (const Case& c : cases) {
        w3dRenduListPoly r;
        Square(r.mesh);
        r.typerendu = c.typerendu;
        r.texture = c.t1;
        r.texture2 = c.t2;
        try {
            r.Init();
            // Reached only when Init returns without raising.
            ADD_FAILURE() << c.text;
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, c.text);
            EXPECT_EQ(e.caption, "BaD TriiP!!");
        }
    }
    w3dRenduListPoly ok;
    Square(ok.mesh);
    ok.typerendu = 9;
    ok.texture = ok.texture2 = &good;
    ok.Init();
    // Mode 9 with two whole pages picks the two-texture additive drawer, checked here on the
    // second triangle.
    EXPECT_EQ(ok.mesh.poly[1].RenderFunc, &w3dDrawMultiTextureAddsAdds);
}

TEST(RenderList, InitPreparesTheMesh) {
    w3dRenduListPoly r;
    Square(r.mesh);
    // Coordinates set before Init show which ones it overwrites.
    r.mesh.poly[0].tex1u[1] = 5;
    r.mesh.poly[0].tex2u[1] = 5;
    r.uni = true;
    r.color = wRGB(10, 20, 30);
    r.map1 = 1;
    r.FaceVisible = 1;
    r.typerendu = 2;
    r.Init();
    const w3dPolygon& t = r.mesh.poly[0];
    EXPECT_EQ(t.tex1u[1], 5);           // kept: the modelling's coordinates
    EXPECT_EQ(t.tex2u[1], 1 << 24);     // defaults
    EXPECT_EQ(t.tex2v[2], 1 << 24);
    EXPECT_EQ(t.baseColor.Word(), wRGB(10, 20, 30).Word());
    // The uniform colour reaches the triangle's base colour and each vertex colour, checked here
    // on the last vertex.
    EXPECT_EQ(r.mesh.pt[3].color.Word(), wRGB(10, 20, 30).Word());
    // With FaceVisible 1, Init leaves the visible triangle's side flag false.
    EXPECT_FALSE(t.side);
    EXPECT_EQ(t.rendu, &r);
    // Mode 2 selects the flat drawer.
    EXPECT_EQ(t.RenderFunc, &w3dDrawFlat);
    EXPECT_EQ(r.Is(), 0);
}

TEST(RenderList, RunHandsVisibleTrianglesToTheSortList) {
    struct Case {
        int faceVisible, added;
        bool side1;
    } cases[] = {{0, 1, true}, {1, 1, false}, {2, 2, false}};
    for (const Case& c : cases) {
        Frame f;
        w3dRenduListPoly r;
        Square(r.mesh);
        r.typerendu = 2;
        r.FaceVisible = c.faceVisible;
        r.Init();
        // FaceVisible 0 and 1 each add one triangle and differ in the side flag left on the
        // second; FaceVisible 2 adds both.
        r.Run();
        EXPECT_EQ(info3d.sortList.NbItem, c.added) << c.faceVisible;
        EXPECT_EQ(r.mesh.poly[1].side, c.side1) << c.faceVisible;
    }
}

TEST(RenderList, ModesWithoutADrawerAddNothing) {
    for (int mode : {0, 4, 7, 8}) {
        Frame f;
        w3dRenduListPoly r;
        Square(r.mesh);
        r.typerendu = mode;
        r.FaceVisible = 2;
        r.DeformPos = 1;   // an unmade deformation still projects the vertices
        r.Init();
        r.Run();
        EXPECT_EQ(info3d.sortList.NbItem, 0) << mode;
        // Vertex 3 at (1, 1, 0) lies 5 units away: 64 / 5 in integers adds 12 whole pixels to 32,
        // and the remaining 0.8 pixel is 52428 in 16.16, so sx = 44·65536 + 52428.
        EXPECT_EQ(r.mesh.pt[3].sx, (32 + 64 / 5) * 65536 + 52428) << mode;
    }
    // A texture that stopped being a whole 256x256 image between frames draws nothing.
    Frame f;
    wSurface32 tex(256, 256);
    w3dRenduListPoly r;
    Square(r.mesh);
    r.typerendu = 5;
    r.texture = &tex;
    r.Init();
    // Changing the pitch after Init leaves the texture no longer a whole page, and Run is where
    // that is caught.
    tex.pitch = 300;
    r.Run();
    EXPECT_EQ(info3d.sortList.NbItem, 0);
}

TEST(RenderList, RunLightsAndMapsEveryFrame) {
    Frame f;
    w3dRenduListPoly r;
    Square(r.mesh);
    r.uni = true;
    r.color = wPixel32{50, 100, 200, 0};
    r.typerendu = 2;
    r.CalcNormal = 3;
    r.TransformNormal = 3;
    r.TypeColor = 2;
    r.CalcColor = 2;
    r.map1 = 4;
    r.Init();
    // Overwritten after Init, so the check below shows that Run recomputes the mapping.
    r.mesh.poly[0].tex1u[0] = 99;
    r.Run();
    // Triangle 0 faces the camera with normal z 1 and keeps its full base colour; environment
    // mapping with normal x 0 gives u 1<<23.
    EXPECT_EQ(r.mesh.poly[0].color.Word(), (wPixel32{50, 100, 200, 0}.Word()));
    EXPECT_EQ(r.mesh.poly[0].tex1u[0], 1 << 23);
    EXPECT_EQ(r.mesh.poly[1].color.Word(), 0u);   // facing away: black

    // The scale deformation by 1 changes nothing.
    w3dRenduListPoly s;
    Square(s.mesh);
    s.DeformPos = 3;
    // s runs without an Init, under the same Frame.
    s.Run();
    for (int i = 0; i < 4; i++) EXPECT_EQ(s.mesh.pt[i].sx, r.mesh.pt[i].sx);
}

// A list never walks triangles its mesh does not hold: one whose counts claim triangles without
// vertices, or more than the arrays have room for, is neither prepared nor drawn, with every
// setting that reads the triangles switched on.
TEST(RenderList, MeshClaimingWhatItDoesNotHoldIsLeftAlone) {
    Frame f;
    struct Case {
        const char* name;
        int polys, pts;   // counts set after a Square
        bool unset;       // the second triangle loses its vertices
    } cases[] = {{"unset vertices", 2, 4, true}, {"too many triangles", 3, 4, false},
                 {"too many vertices", 2, 5, false}, {"negative count", -1, 4, false}};
    for (const Case& c : cases) {
        w3dRenduListPoly r;
        Square(r.mesh);
        // The second triangle's vertices become null while the counts stay at 2 and 4.
        if (c.unset) r.mesh.poly[1].p[0] = r.mesh.poly[1].p[1] = r.mesh.poly[1].p[2] = nullptr;
        r.mesh.nbpoly = c.polys;
        r.mesh.nbpt = c.pts;
        r.uni = true;
        r.typerendu = 2;
        r.CalcNormal = 3;
        r.TransformNormal = 3;
        r.TypeColor = 3;
        r.CalcColor = 2;
        r.map1 = r.map2 = 4;
        r.FaceVisible = 2;
        r.Init();
        r.Run();
        // A null RenderFunc shows that Init left even the well-formed first triangle unprepared;
        // one Frame serves every case, so an NbItem of 0 holds across all of them.
        EXPECT_EQ(r.mesh.poly[0].RenderFunc, nullptr) << c.name;
        EXPECT_EQ(info3d.sortList.NbItem, 0) << c.name;
    }
}

}  // namespace
