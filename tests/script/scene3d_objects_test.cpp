#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "3d2/w3dgeneral.h"
#include "3d2/w3dobject.h"
#include "script/wcolorobj.h"
#include "script/wsurfaceobject.h"
#include "scene3d_fixture.h"

namespace {
const std::string kStill = "Mvt m {" + Place("0", "0", "0", "0", "0") + "}\n";

struct Settings {
    int typerendu, CalcNormal, TransformNormal, Normalize, DeformPos, TypeColor, CalcColor, map1, map2,
        FaceVisible;
};

Settings Of(const w3dRenduListPoly& l) {
    return {l.typerendu, l.CalcNormal, l.TransformNormal, l.Normalize, l.DeformPos,
            l.TypeColor, l.CalcColor,  l.map1,           l.map2,      l.FaceVisible};
}
}

// Every keyword that a value begins with takes effect in table order, so the last match wins;
// a value that matches none leaves the default.
TEST(Scene3dRendu, SettingKeywordsLastMatchWins) {
    struct Case {
        const char* params;
        Settings want;
    } cases[] = {
        {"typerendu=filaire", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"typerendu=FLATADDS", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"typerendu=flat", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"typerendu=gouraud", {4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"typerendu=texture, tex1=tx", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"typerendu=multiAddsAdds, tex1=tx, tex2=tx", {9, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"typerendu=nothing", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"CalcNormal=PolyAlways, TransformNormal=PolyPoint, Normalize=always", {0, 4, 3, 2, 0, 0, 0, 0, 0, 0}},
        {"CalcNormal=Point, TransformNormal=Point", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0}},
        {"TypeColor=PolyPoint, CalcColor=NormalAlways", {0, 0, 0, 0, 0, 3, 2, 0, 0, 0}},
        {"TypeColor=Point, CalcColor=Uni", {0, 0, 0, 0, 0, 1, 3, 0, 0, 0}},
        {"map1=TriFirst, map2=EnvMapAlways", {0, 0, 0, 0, 0, 0, 0, 3, 4, 0}},
        {"map1=SphericFirst, map2=linearfirst", {0, 0, 0, 0, 0, 0, 0, 2, 1, 0}},
        {"FaceVisible=FaceVisibleIntExt", {0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
        {"FaceVisible=FaceVisibleInt", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"DeformPos=SpikeAlways", {0, 0, 0, 0, 2, 0, 0, 0, 0, 0}},
        {"DeformPos=Scale, scale=2", {0, 0, 0, 0, 3, 0, 0, 0, 0, 0}},
        {"DeformPos=rotate, matrice=m", {0, 0, 0, 0, 4, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Scene3dFixture f("Surface32 tx {val=taille(256;256)}\n" + kStill + "rendu r {type=poly, " + c.params + "}");
        w3dRenduListPoly* l = f.List("r");
        ASSERT_NE(l, nullptr) << c.params;
        Settings got = Of(*l);
        EXPECT_EQ(0, std::memcmp(&got, &c.want, sizeof got)) << c.params;
        EXPECT_FALSE(l->uni) << c.params;
    }
}

// The type is a prefix test too: "polygone" builds a list, "lines" builds none.
TEST(Scene3dRendu, TypeAndColour) {
    Scene3dFixture f("Color c {val=rgb(10;20;30)}\n"
                     "rendu a {type=polygone, color=c}\n"
                     "rendu b {type=lines, typerendu=flat}\n");
    w3dRenduObject* a = f.Get<w3dRenduObject>("a");
    w3dRenduObject* b = f.Get<w3dRenduObject>("b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->poly, 1);
    EXPECT_EQ(b->poly, 0);
    EXPECT_EQ(b->list, nullptr);
    EXPECT_EQ(b->typerendu, nullptr);
    // The colour is taken once: a later change of the value leaves the mesh's colour alone.
    w3dRenduListPoly* l = f.List("a");
    EXPECT_TRUE(l->uni);
    EXPECT_EQ(l->color.Word(), wRGB(10, 20, 30, 0).Word());
    f.Get<Colorobj>("c")->colour = wRGB(1, 1, 1, 0);
    f.At(0.5f);
    EXPECT_EQ(l->color.Word(), wRGB(10, 20, 30, 0).Word());
}

// "textureadds" is "texture" and then "textureadds": a texture given as a value text is
// created twice, and the list uses the second.
TEST(Scene3dRendu, TextureAddsLooksTex1UpTwice) {
    Scene3dFixture f("rendu r {type=poly, typerendu=textureadds, tex1=taille(256;256)}");
    w3dRenduObject* r = f.Get<w3dRenduObject>("r");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(f.List("r")->typerendu, 6);
    std::vector<std::string> names = f.Names(f.part);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "rtex1");
    EXPECT_EQ(names[1], "rtex1");
    EXPECT_EQ(r->tex1, FindObject(f.part, "rtex1"));   // the head of the part: the second
    EXPECT_EQ(f.List("r")->texture, &r->tex1->surface);
}

// The deformation follows its scale and movement every frame; nothing else is refreshed.
TEST(Scene3dRendu, RunRefreshesTheDeformation) {
    Scene3dFixture f("Number s {val=equ(t 2 *)}\n"
                     "Mvt d {rx=0, ry=0, rz=0, tx=equ(t), ty=0, tz=0, sx=1, sy=1, sz=1}\n"
                     "rendu a {type=poly, DeformPos=Scale, scale=s}\n"
                     "rendu b {type=poly, DeformPos=rotate, matrice=d}\n");
    f.At(0);
    f.At(1.5f);
    EXPECT_FLOAT_EQ(f.List("a")->scale, 3.0f);
    EXPECT_FLOAT_EQ(f.List("b")->deform.x(), 1.5f);
    EXPECT_FLOAT_EQ(f.List("b")->deform.a(), 1.0f);
}

TEST(Scene3dObject, KindsAndConstructionNumbers) {
    const std::string sph = "c1=0.5, c2=0.6, c3=0.7, c4=1, c5=2, c6=3, init=2.9, stop=equ(1 neg), bevel=0";
    Scene3dFixture f(kStill + "rendu r {type=poly, typerendu=flat}\n"
                     "Object3d nul {type=null, Mvt=m}\n"
                     "Object3d s {type=Sph, Mvt=m, r0=r, " + sph + "}\n"
                     "Object3d both {type=Sphere, Mvt=m, r0=r, " + sph + "}\n"
                     "Object3d c {type=CUBE, Mvt=m, r0=r, pere=nul}\n"
                     "Object3d tst {type=Test, Mvt=m, r0=r, pere=nul}\n"
                     "Object3d p {type=Plaque, Mvt=m, r0=r, dir=2, nbx=4.7, Nby=3, posx=equ(1.5 neg), posy=0, posz=2, t1=0.25, t2=0.5, bevel=0}\n"
                     "Object3d b {type=Metaball, Mvt=m, r0=r, r1=r, mode=3}\n");
    EXPECT_NE(dynamic_cast<w3dObjectNull*>(f.Get<w3dObjBaseObject>("nul")->node.get()), nullptr);
    auto* s = dynamic_cast<w3dObjectPolySph*>(f.Get<w3dObjBaseObject>("s")->node.get());
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->c1, 0.5f);
    EXPECT_FLOAT_EQ(s->c6, 3.0f);
    EXPECT_EQ(s->init, 2);
    EXPECT_EQ(s->stop, -1);
    EXPECT_EQ(s->rendu, f.List("r"));
    // "Sphere" is also "Sph": both are built, the last one stays.
    EXPECT_NE(dynamic_cast<w3dObjectSphere*>(f.Get<w3dObjBaseObject>("both")->node.get()), nullptr);
    auto* p = dynamic_cast<w3dObjectPolyPlaque*>(f.Get<w3dObjBaseObject>("p")->node.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nbx, 4);
    EXPECT_EQ(p->posx, -1);
    EXPECT_EQ(p->typecoeff, 0);
    EXPECT_FLOAT_EQ(p->t2, 0.5f);
    auto* b = dynamic_cast<w3dObjectMetaball*>(f.Get<w3dObjBaseObject>("b")->node.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->mode, 3);
    EXPECT_EQ(b->rendu1, f.List("r"));
    // Children of one parent run in the order of their declarations.
    auto* kids = f.Get<w3dObjBaseObject>("nul")->node->children.head;
    ASSERT_TRUE(kids && kids->Suivant);
    EXPECT_EQ(kids->data, f.Get<w3dObjBaseObject>("c")->node.get());
    EXPECT_EQ(kids->Suivant->data, f.Get<w3dObjBaseObject>("tst")->node.get());
}

// An object's run places its node: scale and translation in local, the rotation alone in
// localNormal.
TEST(Scene3dObject, RunPlacesTheNode) {
    Scene3dFixture f("Mvt m {rx=0, ry=0, rz=equ(t), tx=1, ty=2, tz=3, sx=2, sy=2, sz=0}\n"
                     "Object3d n {type=Null, Mvt=m}\n");
    f.At(0);
    f.At(1.5707963f);
    w3dObjectBase* n = f.Get<w3dObjBaseObject>("n")->node.get();
    EXPECT_NEAR(n->local.a(), 0, 1e-6);
    EXPECT_NEAR(std::fabs(n->local.b()), 2, 1e-6);
    EXPECT_FLOAT_EQ(n->local.x(), 1);
    EXPECT_FLOAT_EQ(n->local.z(), 3);
    EXPECT_FLOAT_EQ(n->local.j(), 0);   // a flat node is accepted
    EXPECT_NEAR(std::fabs(n->localNormal.b()), 1, 1e-6);
    EXPECT_FLOAT_EQ(n->localNormal.x(), 0);
}

// A node's events say only when it follows its movement (the scene draws every node): before its
// start it stands unturned at its parent's place at scale 1, after its end where it was last.
// A movement's events say when its formulas follow the clock: 0 before, their last value after.
TEST(Scene3dObject, EventsSayWhenANodeFollowsItsMovement) {
    ScriptFixture f;
    f.Load("partie(time(0))\n"
           "[time(0)|time(60)] Mvt m { rx=0, ry=0, rz=0, tx=equ(t 4 +), ty=0, tz=0, sx=0.5, sy=0.5, sz=0.5}\n"
           "[time(5)|time(6)] Mvt late { rx=0, ry=0, rz=0, tx=equ(t 4 +), ty=0, tz=0, sx=0.5, sy=0.5, sz=0.5}\n"
           "[time(0)|time(60)] Object3d root { type=Null, Mvt=m}\n"
           "[time(5)|time(6)] Object3d child { type=Null, Mvt=m, pere=root}\n"
           "[time(0)|time(60)] Object3d held { type=Null, Mvt=late}\n");
    wDemoPartie* part = f.Parts()[0];
    const matrice& child = static_cast<w3dObjBaseObject*>(FindObject(part, "child"))->node->local;
    const matrice& held = static_cast<w3dObjBaseObject*>(FindObject(part, "held"))->node->local;
    struct { float until, childX, childScale, heldX; } steps[] = {
        {4.9f, 0, 1, 0},             // not started: unturned, at its parent's place, scale 1
        {5.5f, 9.5f, 0.5f, 4.5f},     // following m (whose t counts from 0), late's t from 5 s
        {9.0f, 10.0f, 0.5f, 5.0f},    // both ended at 6 s: where they were last
    };
    int k = 0;
    for (const auto& s : steps) {
        for (; float(k) / 60 <= s.until; k++) f.Frame(float(k) / 60);
        EXPECT_NEAR(child.x(), s.childX, 0.05f) << s.until;
        EXPECT_FLOAT_EQ(child.a(), s.childScale) << s.until;
        EXPECT_NEAR(held.x(), s.heldX, 0.05f) << s.until;
        EXPECT_FLOAT_EQ(held.a(), 0.5f) << s.until;   // a plain number holds its value throughout
    }
}

TEST(Scene3dScene, TriCountsByPresenceAndCentreDefaults) {
    struct Case {
        const char* extra;
        const char* dest;
        int tri, xc, yc;
    } cases[] = {
        {"", "taille(512;256)", 0, 256, 128},
        {", tri=0", "taille(511;255)", 1, 255, 127},
        {", tri=1, x=equ(10.9), y=equ(3.5 neg)", "taille(64;64)", 1, 10, -3},
    };
    for (const Case& c : cases) {
        Scene3dFixture f(std::string("Surface32 d {val=") + c.dest + "}\n" + kStill +
                         "Object3d n {type=Null, Mvt=m}\n"
                         "Scene3d sc {dest=d, Mvt=m, Zoom=256, obj=n" + c.extra + "}\n");
        wDemoEffect3dScene* sc = f.Get<wDemoEffect3dScene>("sc");
        ASSERT_NE(sc, nullptr) << c.extra;
        EXPECT_EQ(sc->scene->tri, c.tri) << c.extra;
        EXPECT_EQ(sc->scene->root, f.Get<w3dObjBaseObject>("n")->node.get());
        f.At(0.25f);
        EXPECT_EQ(info3d.xc, c.xc) << c.extra;
        EXPECT_EQ(info3d.yc, c.yc) << c.extra;
        EXPECT_EQ(info3d.dest, &f.Surface("d"));
    }
}

TEST(Scene3dFailures, LoadTimeMessages) {
    const std::string node = kStill + "rendu r {type=poly, typerendu=flat}\n";
    struct Case {
        std::string decls;
        const char* text;
        const char* caption;
    } cases[] = {
        {"rendu r {typerendu=flat}", "r", "Type de l'objet3d non specifie"},
        {kStill + "Object3d o {Mvt=m}", "o", "Type de l'objet3d non specifie"},
        {kStill + "Object3d o {Mvt=m, type=Blob}", "o", "Type de l'objet3d non specifie"},
        {"rendu r {type=poly, CalcColor=NormalAlways}", "TypeColor manquant", "BaD TriiP!!"},
        {"rendu r {type=poly, TypeColor=Poly}", "CalcColor manquant", "BaD TriiP!!"},
        {kStill + "rendu l {type=lines}\nObject3d o {Mvt=m, type=Cube, r0=l}", "o",
         "rendu de type non polygone pour un objet polygone"},
        {kStill + "rendu l {type=lines}\nrendu r {type=poly}\nObject3d o {Mvt=m, type=Metaball, mode=0, r0=r, r1=l}",
         "o", "rendu de type non polygone pour un objet polygone"},
        // The 3D kinds are never made from a text: an undeclared or later name is fatal.
        {"Object3d o {Mvt=m, type=Null}\n" + kStill, "création du parametre failed", "BaD TriiP!!"},
        {node + "Object3d o {Mvt=m, type=Cube, r0=r, pere=o}", "création du parametre failed", "BaD TriiP!!"},
        {"Number m {val=1}\nObject3d o {Mvt=m, type=Null}", "m", "L'objet n'est pas du bon type"},
        {node + "Object3d o {Mvt=m, type=Cube, r0=m}", "m", "L'objet n'est pas du bon type"},
        // A setting value that names a declared object of another kind is that object.
        {"Number flat {val=1}\nrendu r {type=poly, typerendu=flat}", "flat", "L'objet n'est pas du bon type"},
        {"Mvt m {rx=0, ry=0, rz=0, tx=0, ty=0, tz=0, sx=1, sy=1}", "sz", "Le paramètre manque"},
        {node + "Object3d o {Mvt=m, type=Sphere, r0=r}", "c1", "Le paramètre manque"},
        {node + "Object3d o {Mvt=m, type=Cube}", "r0", "Le paramètre manque"},
        {node + "Object3d o {Mvt=m, type=Metaball, r0=r, mode=1}", "r1", "Le paramètre manque"},
        {"rendu r {type=poly, typerendu=texture}", "tex1", "Le paramètre manque"},
        {"rendu r {type=poly, DeformPos=Scale}", "scale", "Le paramètre manque"},
        {"rendu r {type=poly, DeformPos=rotate}", "matrice", "Le paramètre manque"},
        {node + "Object3d o {Mvt=m, type=Null}\nScene3d s {Mvt=m, obj=o}", "Zoom", "Le paramètre manque"},
        {node + "Scene3d s {Mvt=m, Zoom=1}", "obj", "Le paramètre manque"},
    };
    for (const Case& c : cases) {
        FatalError e = FatalOf([&] { Scene3dFixture f(c.decls); });
        EXPECT_EQ(e.text, c.text) << c.decls;
        EXPECT_EQ(e.caption, c.caption) << c.decls;
    }
}

// A camera that flattens an axis cannot be inverted: fatal at the first frame. The same scale
// on an object only flattens it.
TEST(Scene3dFailures, FlatCameraAtFirstFrame) {
    Scene3dFixture f("Mvt cam {rx=0, ry=0, rz=0, tx=0, ty=0, tz=0, sx=0, sy=1, sz=1}\n"
                     "Object3d o {Mvt=cam, type=Null}\n"
                     "Scene3d s {Mvt=cam, Zoom=256, obj=o}\n");
    FatalError e = FatalOf([&] { f.At(0); });
    EXPECT_EQ(e.text, "matrice non inversable");
}
