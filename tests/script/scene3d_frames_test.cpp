#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "3d2/w3dgeneral.h"
#include "gfx/surface_checksum.h"
#include "scene3d_fixture.h"
#include "support/shots.h"

namespace {
// A cleared 512x256 destination, a 256x256 texture "tex" painted after loading, a camera 8
// units back on the z axis, a spinning movement and the rendus every scene below picks from.
const std::string kStage =
    "Surface32 d {val=taille(512;256), setcolor=1}\n"
    "Surface32 tex {val=taille(256;256)}\n"
    "Mvt cam {rx=0, ry=0, rz=0, tx=0, ty=0, tz=equ(8 neg), sx=1, sy=1, sz=1}\n"
    "Mvt spin {rx=equ(t 0.7 *), ry=equ(t 1.1 *), rz=0, tx=0, ty=0, tz=0, sx=1, sy=1, sz=1}\n"
    "Mvt left {rx=0, ry=equ(t 2 *), rz=0, tx=equ(2.2 neg), ty=0, tz=0, sx=1, sy=1, sz=1}\n"
    "Mvt right {rx=equ(t), ry=0, rz=equ(t 0.5 *), tx=2.4, ty=0, tz=0, sx=0.11, sy=0.11, sz=0.11}\n"
    "Mvt still {rx=0, ry=0, rz=0, tx=0, ty=0, tz=0, sx=1, sy=1, sz=1}\n"
    "rendu lit {type=poly, typerendu=flat, color=rgb(230;140;50), CalcNormal=PolyFirst, TransformNormal=Poly, "
    "TypeColor=Poly, CalcColor=NormalAlways}\n"
    "rendu env {type=poly, typerendu=texture, tex1=tex, CalcNormal=PointAlways, TransformNormal=Point, "
    "map1=EnvMapAlways}\n"
    "rendu envboth {type=poly, typerendu=texture, tex1=tex, CalcNormal=PointAlways, TransformNormal=Point, "
    "map1=EnvMapAlways, FaceVisible=FaceVisibleIntExt}\n"
    "rendu skin {type=poly, typerendu=textureadds, tex1=tex, FaceVisible=FaceVisibleIntExt}\n"
    "rendu wire {type=poly, typerendu=filaire, color=rgb(90;255;120)}\n";

const char* const kSph = "c1=0.6, c2=0.6, c3=0.6, c4=0.5, c5=0.5, c6=0.5, init=4, stop=0, bevel=0";

struct Played {
    uint64_t sum = 0;
    int drawn = 0;   // pixels of the last frame that are not black
};

// Plays the scene declarations for a few frames; the last frame's pixels are checksummed and,
// with a name, saved as shots together with the middle frame.
Played Play(const std::string& decls, const char* file = nullptr, int frames = 4) {
    Scene3dFixture f(kStage + decls);
    PaintEnvMap(f.Surface("tex"));
    wSurface32& d = f.Surface("d");
    for (int i = 0; i < frames; i++) {
        f.At(0.35f * float(i));
        if (file && i == frames / 2) SaveShot(d, std::string(file) + "_a");
    }
    if (file) SaveShot(d, std::string(file) + "_b");
    Played p;
    p.sum = SurfaceChecksum(d);
    for (int y = 0; y < d.height; y++)
        for (int x = 0; x < d.width; x++) p.drawn += (d.Row(y)[x].Word() & 0xFFFFFF) != 0;
    return p;
}
}

// One scene per kind of node, each played twice: the frames are the same every time and
// show the object.
TEST(Scene3dFrames, EveryKindDrawsTheSameFrames) {
    struct Case {
        const char* name;
        std::string decls;
        int minDrawn;
        uint64_t sum;   // of the fourth frame; any change of the 3D pipeline's pixels shows here
    } cases[] = {
        {"sph", std::string("Object3d o {type=Sph, Mvt=spin, r0=lit, ") + kSph + "}", 5000, 0xa63e2857d82b4234ull},
        {"cube", "Object3d o {type=Cube, Mvt=spin, r0=env}", 3000, 0xdc285eef79959044ull},
        {"plaque", "Object3d o {type=Plaque, Mvt=spin, r0=skin, dir=0, nbx=6, Nby=6, posx=0, posy=0, posz=0, "
                   "t1=0.4, t2=0.4, bevel=0}", 1000, 0x5310186cdcebbcccull},
        {"metaball", "Object3d o {type=Metaball, Mvt=right, r0=envboth, r1=envboth, mode=1}", 1000, 0xe791aa47f41d298bull},
        {"test", "Object3d o {type=Test, Mvt=spin, r0=wire}", 50, 0x10b34bd79d4d0ca3ull},
        {"sphere", "Object3d o {type=Sphere, Mvt=spin, r0=lit, " + std::string(kSph) + "}", 0, 0x83f7c309b5b50383ull},
        {"empty_plaque", "Object3d o {type=Plaque, Mvt=spin, r0=skin, dir=0, nbx=0, Nby=6, posx=0, posy=0, posz=0, "
                         "t1=0.4, t2=0.4, bevel=1}", 0, 0x83f7c309b5b50383ull},
    };
    for (const Case& c : cases) {
        const std::string decls = c.decls + "\nScene3d sc {dest=d, Mvt=cam, Zoom=256, obj=o, tri=1}\n";
        Played a = Play(decls, (std::string("scene3d_") + c.name).c_str());
        Played b = Play(decls);
        EXPECT_EQ(a.sum, b.sum) << c.name;
        EXPECT_EQ(a.sum, c.sum) << c.name << std::hex << " " << a.sum;
        EXPECT_GE(a.drawn, c.minDrawn) << c.name;
        if (c.minDrawn == 0) {
            EXPECT_EQ(a.drawn, 0) << c.name;   // a "Sphere" reserves, an empty plate holds nothing
        }
    }
}

// A movement that scales two axes to 0 is no slip: as a rendu's matrice it draws each vertex
// toward an axis only in part (a plate becomes a star), so the script stays silent about it
// (see the message table).
TEST(Scene3dFrames, AMatriceScalingTwoAxesTo0Shapes) {
    const Played p = Play("Mvt squash {rx=0, ry=0, rz=0, tx=0, ty=0, tz=0, sx=0, sy=0, sz=1}\n"
                          "rendu star {type=poly, typerendu=flat, color=rgb(200;120;40), DeformPos=rotate, "
                          "matrice=squash}\n"
                          "Object3d o {type=Plaque, Mvt=still, r0=star, dir=0, nbx=8, Nby=8, t1=0.5, t2=0.5, posx=0, "
                          "posy=0, posz=0, bevel=0, typecoeff=1}\n"
                          "Scene3d sc {dest=d, Mvt=cam, Zoom=256, obj=o, tri=1}\n");
    EXPECT_GE(p.drawn, 2000);
}

// Floors far larger than the demo's own meshes, laid as a demo maker lays them: 280000
// triangles, and a runway of two million. Each loads and plays; the camera stands near the far
// end, so what lies before it stays within the sort list's room, and the floor fills the bottom
// of the frame up to the horizon.
TEST(Scene3dFrames, LargeFloorsLoadAndPlay) {
    struct Case {
        const char* cells;
        int polys;
    } cases[] = {{"nbx=200, Nby=700, posz=equ(25 neg), t1=0.1, t2=0.1", 280000},
                 {"nbx=100, Nby=10000, posz=equ(45 neg), t1=0.2, t2=0.01", 2000000}};
    for (const Case& c : cases) {
        Scene3dFixture f(kStage +
                         "rendu floor {type=poly, typerendu=texture, tex1=tex, map1=LinearFirst, "
                         "FaceVisible=FaceVisibleInt}\n"
                         "Object3d o {type=Plaque, Mvt=still, r0=floor, dir=1, posx=0, posy=1, bevel=0, " +
                         c.cells + "}\n" + "Scene3d sc {dest=d, Mvt=still, Zoom=256, obj=o, tri=1}\n");
        PaintEnvMap(f.Surface("tex"));
        ASSERT_NE(f.List("floor"), nullptr) << c.cells;
        EXPECT_EQ(f.List("floor")->mesh.nbpoly, c.polys);
        wSurface32& d = f.Surface("d");
        for (float t : {0.0f, 0.5f}) {
            f.At(t);
            int floor = 0, sky = 0;
            for (int y = 0; y < d.height; y++)
                for (int x = 0; x < d.width; x++)
                    if (d.Row(y)[x].Word() & 0xFFFFFF) (y < 128 ? sky : floor)++;
            EXPECT_GT(floor, 20000) << c.cells << " at " << t;
            EXPECT_EQ(sky, 0) << c.cells << " at " << t;
        }
        if (c.polys == 280000) SaveShot(d, "scene3d_large_floor");
    }
}

// A composed scene as the demo shows it: a bevelled lit jewel and an environment-mapped
// metaball orbit a pivot in front of a textured plate; the camera looks slightly down. Frames
// are saved under fx/ to look at, and the two objects must stay on screen as they turn.
TEST(Scene3dFrames, ComposedSceneTurns) {
    const std::string decls =
        "Mvt eye {rx=equ(0.2 neg), ry=0, rz=0, tx=0, ty=equ(1.8 neg), tz=equ(8.5 neg), sx=1, sy=1, sz=1}\n"
        "Mvt orbit {rx=0, ry=equ(t 0.8 *), rz=0, tx=0, ty=0, tz=0, sx=1, sy=1, sz=1}\n"
        "Mvt jewel {rx=equ(t 1.3 *), ry=equ(t 0.9 *), rz=0, tx=equ(2 neg), ty=equ(0.2 neg), tz=0, sx=0.6, sy=0.6, sz=0.6}\n"
        "Mvt blob {rx=equ(t), ry=0, rz=equ(t 0.5 *), tx=2, ty=equ(0.4 neg), tz=0, sx=0.13, sy=0.13, sz=0.13}\n"
        "Mvt back {rx=1.5708, ry=0, rz=0, tx=0, ty=1.3, tz=0, sx=1, sy=1, sz=1}\n"
        "rendu floor {type=poly, typerendu=textureadds, tex1=tex, FaceVisible=FaceVisibleIntExt}\n"
        "Object3d pivot {type=Null, Mvt=orbit}\n"
        "Object3d gem {type=Sph, Mvt=jewel, r0=lit, pere=pivot, c1=0.6, c2=0.6, c3=0.6, c4=0.5, c5=0.5, c6=0.5, "
        "init=3, stop=0, bevel=2}\n"
        "Object3d ball {type=Metaball, Mvt=blob, r0=envboth, r1=envboth, mode=1, pere=pivot}\n"
        "Object3d plate {type=Plaque, Mvt=back, r0=floor, pere=pivot, dir=0, nbx=10, Nby=10, posx=0, posy=0, "
        "posz=0, t1=0.7, t2=0.7, bevel=0}\n"
        "Scene3d sc {dest=d, Mvt=eye, Zoom=256, obj=pivot, tri=1}\n";
    Scene3dFixture f(kStage + decls);
    PaintEnvMap(f.Surface("tex"));
    wSurface32& d = f.Surface("d");
    for (int i = 0; i < 3; i++) {
        f.At(1.2f * float(i));
        SaveShot(d, "scene3d_composed_" + std::to_string(i));
        int left = 0, right = 0;
        for (int y = 0; y < d.height; y++)
            for (int x = 0; x < d.width; x++)
                if (d.Row(y)[x].Word() & 0xFFFFFF) (x < 256 ? left : right)++;
        EXPECT_GT(left + right, 8000) << i;
    }
}

// The camera movement is the camera's own placement (the scene is seen through its inverse)
// and an object's movement places it in its parent's frame: moving the camera right moves the
// picture left, moving the object right moves it right, and a parent's move carries its child.
TEST(Scene3dFrames, CameraAndObjectPlacement) {
    auto CentreX = [](const std::string& cam, const std::string& pivot, const std::string& obj) {
        Scene3dFixture f(kStage + "Mvt c {" + Place("0", "0", cam, "0", "equ(8 neg)") + "}\n" +
                         "Mvt p {" + Place("0", "0", pivot, "0", "0") + "}\n" +
                         "Mvt o {" + Place("0.5", "0.6", obj, "0", "0") + "}\n" +
                         "Object3d root {type=Null, Mvt=p}\n"
                         "Object3d cube {type=Cube, Mvt=o, r0=lit, pere=root}\n"
                         "Scene3d sc {dest=d, Mvt=c, Zoom=256, obj=root}\n");
        f.At(0);
        wSurface32& d = f.Surface("d");
        double sum = 0;
        int n = 0;
        for (int y = 0; y < d.height; y++)
            for (int x = 0; x < d.width; x++)
                if (d.Row(y)[x].Word() & 0xFFFFFF) sum += x, n++;
        EXPECT_GT(n, 1000) << cam << " " << pivot << " " << obj;
        return n ? sum / n : 0.0;
    };
    const double centre = CentreX("0", "0", "0");
    EXPECT_NEAR(centre, 256, 16);   // the cube shows only some of its faces
    EXPECT_NEAR(CentreX("1", "0", "0"), centre - 32, 4);   // 256 * 1 / 8 pixels per unit
    EXPECT_NEAR(CentreX("0", "0", "1"), centre + 32, 4);
    EXPECT_NEAR(CentreX("0", "1", "0"), centre + 32, 4);
    EXPECT_NEAR(CentreX("1", "1", "0"), centre, 1);
}

// Two objects may share one rendu, and so one mesh: the one initialised last gives the mesh its
// shape, and both hand it to the scene. A "Sphere" or a "Metaball" reserves its mesh empty, so
// the other object never walks triangles that have no vertices.
TEST(Scene3dFrames, ObjectsSharingARenduPlay) {
    const std::string sph = std::string("Object3d a {type=Sph, Mvt=spin, r0=lit, pere=root, ") + kSph + "}\n";
    const std::string sphere = std::string("Object3d b {type=Sphere, Mvt=left, r0=lit, pere=root, ") + kSph + "}\n";
    const std::string cube = "Object3d a {type=Cube, Mvt=spin, r0=envboth, pere=root}\n";
    const std::string blob = "Object3d b {type=Metaball, Mvt=right, r0=envboth, r1=envboth, mode=1, pere=root}\n";
    auto Scene = [](const std::string& first, const std::string& second) {
        return "Object3d root {type=Null, Mvt=still}\n" + first + second +
               "Scene3d sc {dest=d, Mvt=cam, Zoom=256, obj=root, tri=1}\n";
    };
    const Played sphAlone = Play(Scene(sph, ""));
    const Played blobAlone = Play(Scene(blob, ""));
    struct Case {
        const char* name;
        std::string decls;
    } cases[] = {
        {"sph_sphere", Scene(sph, sphere)},
        {"sphere_sph", Scene(sphere, sph)},
        {"cube_metaball", Scene(cube, blob)},
        {"metaball_cube", Scene(blob, cube)},   // the surface gets the cube's room: 2 triangles
    };
    Played got[4];
    for (int i = 0; i < 4; i++) {
        got[i] = Play(cases[i].decls, (std::string("scene3d_shared_") + cases[i].name).c_str());
        EXPECT_EQ(got[i].sum, Play(cases[i].decls).sum) << cases[i].name;
    }
    EXPECT_EQ(got[0].drawn, 0);                 // the Sphere came last: the mesh is empty
    EXPECT_EQ(got[1].sum, sphAlone.sum);        // the Sph came last: only its shape shows
    EXPECT_GT(got[2].drawn, blobAlone.drawn);   // the cube shows the last frame's surface too
}

// A Test square whose shared mesh another object has since made smaller (an empty plate holds a
// single point) is not placed: every frame stays inside the mesh's arrays (the sanitizer build
// sees any write past them) and the plate's emptiness is what shows.
TEST(Scene3dFrames, TestSquareOnAMeshMadeSmallerPlays) {
    const std::string decls =
        "Object3d root {type=Null, Mvt=still}\n"
        "Object3d a {type=Test, Mvt=spin, r0=lit, pere=root}\n"
        "Object3d b {type=Plaque, Mvt=still, r0=lit, pere=root, dir=0, nbx=0, Nby=0, posx=0, posy=0, posz=0, t1=1, t2=1, bevel=0}\n"
        "Scene3d sc {dest=d, Mvt=cam, Zoom=256, obj=root, tri=1}\n";
    const Played p = Play(decls);
    EXPECT_EQ(p.drawn, 0);
}

// A sphere under a metaball on the same rendu is set up in the scene's first frame, after the
// metaball has put its triangles in the sort list, and rebuilds the mesh they point into: the
// list draws from the old arrays (the sanitizer build sees any read of freed memory), and the
// frame is the recorded one.
TEST(Scene3dFrames, ASphereRebuildingAMeshAlreadyCollectedPlays) {
    const std::string decls =
        "Object3d a {type=Metaball, Mvt=spin, r0=lit, r1=lit, mode=1}\n"
        "Scene3d sc {dest=d, Mvt=cam, Zoom=256, obj=a}\n"
        "Object3d b {type=Sphere, Mvt=still, r0=lit, pere=a, c1=100, c2=0.6, c3=-1, c4=0.5, c5=0.5, c6=0.5, "
        "init=t, stop=0, bevel=t}\n";
    const Played p = Play(decls);
    EXPECT_EQ(p.sum, 0xc9f28e392b26a124ull) << std::hex << p.sum;
    EXPECT_GT(p.drawn, 0);
    EXPECT_EQ(w3dMeshPoly::Retired(), 0u);
}
