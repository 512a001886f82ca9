#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "gfx/radial.h"
#include "gfx/transparence.h"
#include "script/wcolorobj.h"
#include "script/weffectblurs.h"
#include "script/weffectfills.h"
#include "script/weffectgrids.h"
#include "script/weffectlayer.h"
#include "script/weffectlines.h"
#include "script/wgridobject.h"
#include "script/wnumbernd.h"
#include "effect_fixture.h"

namespace {
template <class T>
bool Is(wDemoObject* o) {
    return dynamic_cast<T*>(o) != nullptr;
}
}

// Type words are prefixes in any case, tested in table order; the first match wins.
TEST(ScriptFactory, KeywordsOfValuesAndLightEffects) {
    ScriptFixture f;
    ASSERT_TRUE(f.Load("partie(time(0))\n"
                       "[time(0)|time(9)] NUMBER2D n2 { }\n"
                       "[time(0)|time(9)] Number3dx n3 { }\n"
                       "[time(0)|time(9)] Grilles g { val=None}\n"
                       "[time(0)|time(9)] color c { val=rgb(1;2;3)}\n"
                       "[time(0)|time(9)] GRSPE gs { Texture=taille(256;256)}\n"
                       "[time(0)|time(9)] Blurx bl { Mvt=n2, Etirement=1, Source=default, Couleur=c}\n"
                       "[time(0)|time(9)] radialblur rb { Mvtx=1, Mvty=1, Distx=0, Disty=0, Power=1, ajout=0, Type=0}\n"
                       "[time(0)|time(9)] Texte tx { Dest=default}\n"
                       "[time(0)|time(9)] EffetGrille eg { Texture=taille(256;256), Grille=g}\n"
                       "[time(0)|time(9)] Layer2 la { Mode=6, x=0, y=0, Source=default}\n"
                       "[time(0)|time(9)] TIRELUM tl { type=1, power=2}\n"
                       "[time(0)|time(9)] setcolor sc { color=c}\n"
                       "[time(0)|time(9)] Lines li { X1=0, Y1=0, X2=1, Y2=1, Color=c, Mode=0}\n"
                       "[time(0)|time(9)] designa de { Dir=0, X=0, Y=0, nb=1, Taille=1, Rayon=1, color=c}\n"));
    wDemoPartie* p = f.Parts()[0];
    EXPECT_TRUE(Is<wNumber2dObject>(FindObject(p, "n2")));
    EXPECT_TRUE(Is<wNumber3dObject>(FindObject(p, "n3")));
    EXPECT_TRUE(Is<wGridObject>(FindObject(p, "g")));
    EXPECT_TRUE(Is<Colorobj>(FindObject(p, "c")));
    EXPECT_TRUE(Is<wDemoEffectGrilleSpeciale>(FindObject(p, "gs")));
    EXPECT_TRUE(Is<wDemoEffectBlur>(FindObject(p, "bl")));
    EXPECT_TRUE(Is<wDemoEffectRadialBlur>(FindObject(p, "rb")));
    EXPECT_TRUE(Is<wDemoEffectTexte>(FindObject(p, "tx")));
    EXPECT_TRUE(Is<wDemoEffectGrille>(FindObject(p, "eg")));
    EXPECT_TRUE(Is<wDemoEffectLayer>(FindObject(p, "la")));
    EXPECT_TRUE(Is<wDemoEffectTirelum>(FindObject(p, "tl")));
    EXPECT_TRUE(Is<wDemoEffectSetColor>(FindObject(p, "sc")));
    EXPECT_TRUE(Is<wDemoEffectLine>(FindObject(p, "li")));
    EXPECT_TRUE(Is<wDemoEffectDesign1>(FindObject(p, "de")));
    // Effects are no parameters: a name of an effect is not found as a value.
    EXPECT_EQ(p->FindParam("sc"), nullptr);
    for (float t = 0.5f; t < 3.f; t += 0.5f) f.Frame(t);
}

namespace {
// One effect declared over a 64x32 destination "d" already filled with kGround.
const wPixel32 kGround = wRGB(90, 60, 30, 7);
struct EffectFixture : ScriptFixture {
    wDemoObject* effect = nullptr;
    explicit EffectFixture(const std::string& decl) {
        Load("partie(time(0))\n"
             "[time(0)|time(9)] Surface32 d { val=taille(64;32)}\n"
             "[time(0)|time(9)] Surface32 src { val=taille(16;8)}\n"
             "[time(0)|time(9)] " + decl + "\n");
        Fill(Dest(), kGround);
        wSurface32& s = SurfaceOf(Parts()[0], "src");
        for (int y = 0; y < s.height; y++)
            for (int x = 0; x < s.width; x++) s.Row(y)[x] = wRGB(uint8_t(x * 16), uint8_t(y * 30), 200, 0);
        effect = FindObject(Parts()[0], "e");
    }
    wSurface32& Dest() { return SurfaceOf(Parts()[0], "d"); }
    wSurface32& Src() { return SurfaceOf(Parts()[0], "src"); }
};

// The same drawing done directly on a copy of the starting destination.
struct Expected {
    wSurface32 s{64, 32};
    Expected() { Fill(s, kGround); }
};
}

TEST(LightEffects, LineModes) {
    const wPixel32 c = wRGB(250, 20, 100, 0);
    struct Case { const char* mode; void (*draw)(wSurface32&, wPixel32); } cases[] = {
        {"0", [](wSurface32& s, wPixel32 c) { s.DrawLine(3, 4, 60, 20, c); }},
        {"5", [](wSurface32& s, wPixel32 c) { s.DrawLine(3, 4, 60, 20, c); }},
        {"equ(3 neg)", [](wSurface32& s, wPixel32 c) { s.DrawLine(3, 4, 60, 20, c); }},
        {"1.9", [](wSurface32& s, wPixel32 c) { s.DrawLineTransparence(&transparence, 3, 4, 60, 20, c); }},
        {"2", [](wSurface32& s, wPixel32 c) { s.Cadre(3, 4, 60, 20, c); }},
        {"3", [](wSurface32& s, wPixel32 c) { s.Rectangle(3, 4, 60, 20, c); }},
        {"4", [](wSurface32& s, wPixel32 c) { s.RectangleAdds(3, 4, 60, 20, c); }},
    };
    for (const auto& k : cases) {
        EffectFixture f(std::string("Line e { dest=d, X1=3.9, Y1=4.2, X2=60.5, Y2=20.99, Color=rgb(250;20;100), Mode=") +
                        k.mode + "}");
        f.effect->Run();
        Expected want;
        k.draw(want.s, c);
        EXPECT_TRUE(SamePixels(f.Dest(), want.s)) << k.mode;
        EXPECT_FALSE(SamePixels(f.Dest(), Expected().s)) << k.mode;
    }
}

TEST(LightEffects, FillsAndTrails) {
    {
        EffectFixture f("setcolor e { dest=d, color=rgb(1;2;300)}");
        f.effect->Run();
        Expected want;
        Fill(want.s, wRGB(1, 2, 44, 0));
        EXPECT_TRUE(SamePixels(f.Dest(), want.s));
    }
    // Type 1 exactly is the additive trail; anything else the OR trail.
    struct { const char* type; bool adds; } cases[] = {{"1", true}, {"1.0001", false}, {"0", false}, {"2", false}};
    for (const auto& c : cases) {
        EffectFixture f(std::string("tirelum e { dest=d, type=") + c.type + ", power=40.7}");
        f.effect->Run();
        Expected want;
        if (c.adds)
            want.s.TraineeAdds(40);
        else
            want.s.TraineeOr(40);
        EXPECT_TRUE(SamePixels(f.Dest(), want.s)) << c.type;
    }
    Expected adds, ors;
    adds.s.TraineeAdds(40);
    ors.s.TraineeOr(40);
    EXPECT_FALSE(SamePixels(adds.s, ors.s));   // the fixture tells the two apart
}

TEST(LightEffects, BlurDrawsOnlyWithAPositiveRadius) {
    for (const char* radius : {"0", "equ(1 neg)", "0.99"}) {   // 0.99 draws, with radius 0
        EffectFixture f(std::string("Blur e { dest=d, Mvt=m2, Etirement=") + radius +
                        ", Source=src, Couleur=rgb(9;9;9)}");
        f.effect->Run();
        Expected want;
        if (std::string(radius) == "0.99") want.s.blurh(&f.Src(), 0, 0, 0, wRGB(9, 9, 9, 0));
        EXPECT_TRUE(SamePixels(f.Dest(), want.s)) << radius;
    }
    EffectFixture f("Blur e { dest=d, Mvt=m2, Etirement=3.5, Source=src, Couleur=rgb(9;9;9)}");
    f.effect->Run();
    Expected want;
    want.s.blurh(&f.Src(), 0, 0, 3, wRGB(9, 9, 9, 0));   // a created number 2d places it at (0, 0)
    EXPECT_TRUE(SamePixels(f.Dest(), want.s));
}

TEST(LightEffects, DesignRowsAndColumns) {
    // Dir 0: rows of discs from (X, Y) down by Taille; Dir 1: columns from (X, Y) right by Taille.
    for (int dir : {0, 1}) {
        EffectFixture f(std::string("designa e { dest=d, Dir=") + std::to_string(dir) +
                        ", X=8, Y=8, nb=2, Taille=12, Rayon=6, color=rgb(50;50;50)}");
        wSurface32& d = f.Dest();
        Fill(d, wRGB(0, 0, 0, 0));
        f.effect->Run();
        int along = dir == 0 ? 1 : 0;
        auto at = [&](int a, int b) { return along ? d.Row(b)[a] : d.Row(a)[b]; };   // a along a row, b across
        EXPECT_GT(at(8, 8).r, 0);
        EXPECT_GT(at(8, 20).r, 0);    // the second row (column) Taille further
        EXPECT_EQ(at(8, 30).r, 0);    // no third one
        EXPECT_EQ(at(8, 1).r, 0);     // nothing before the first
        EXPECT_EQ(at(8, 8).a, 0);     // the colour's alpha is 0
    }
    // Endless or absurd counts and radii end.
    EffectFixture f("designa e { dest=d, Dir=0, X=8, Y=8, nb=1e30, Taille=0, Rayon=1e30, color=rgb(1;1;1)}");
    f.effect->Run();
}

TEST(LightEffects, GridAndRadialEffects) {
    ScriptFixture f;
    ASSERT_TRUE(f.Load("partie(time(0))\n"
                       "[time(0)|time(9)] Surface32 tex { val=taille(256;256)}\n"
                       "[time(0)|time(9)] Surface32 a { val=taille(512;256)}\n"
                       "[time(0)|time(9)] Surface32 b { val=taille(300;200)}\n"
                       "[time(0)|time(9)] Surface32 c { val=taille(512;256)}\n"
                       "[time(0)|time(9)] Grille g { val=roto, Phase=equ(t), Etir=0.5, tx=3, ty=4}\n"
                       "[time(0)|time(9)] EffetGrille e { dest=a, Texture=tex, Grille=g}\n"
                       "[time(0)|time(9)] GrSpe gs { dest=b, Texture=tex}\n"
                       "[time(0)|time(9)] RadialBlur rb { dest=c, Mvtx=200, Mvty=100, Distx=0.5, Disty=0.5, "
                       "Power=1, ajout=0.2, Type=0}\n"));
    wDemoPartie* p = f.Parts()[0];
    wSurface32& tex = SurfaceOf(p, "tex");
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) tex.Row(y)[x] = wRGB(uint8_t(x), uint8_t(y), uint8_t(x ^ y), 0);
    wSurface32& c = SurfaceOf(p, "c");
    Fill(c, wRGB(0, 0, 0, 0));
    for (int y = 90; y < 110; y++) c.Row(y)[300] = wRGB(255, 255, 255, 0);
    wSurface32 cBefore(512, 256);
    cBefore.Copy(c, 0, 0);

    f.Frame(0.5f);
    f.Frame(1.5f);
    wSurface32 want(512, 256);
    want.Poser(tex, &static_cast<wGridObject*>(p->FindParam("g"))->grid);
    EXPECT_TRUE(SamePixels(SurfaceOf(p, "a"), want));

    wRadial r;
    r.Init(512, 256);
    r.CalcPt(0.5f, 0.5f, 1.f, 0.2f, 0.f);
    cBefore.radiall(&r, 200, 100);
    EXPECT_TRUE(SamePixels(c, cBefore));

    // The special grid fills its smaller destination and moves with time.
    wSurface32& b = SurfaceOf(p, "b");
    wSurface32 first(300, 200);
    first.Copy(b, 0, 0);
    f.Frame(2.5f);
    EXPECT_FALSE(SamePixels(first, b));
}

TEST(LightEffects, Failures) {
    struct { const char* decl; const char* text; const char* caption; } cases[] = {
        {"Texte e { }", "Dest", "Le paramètre manque"},
        {"Blur e { Mvt=src, Etirement=1, Source=src, Couleur=rgb(0;0;0)}", "src", "L'objet n'est pas du bon type"},
        {"setcolor e { color=red}", "red", "Ceci n'est pas une valeur rgb"},
        {"Line e { X1=0, Y1=0, X2=1, Y2=1, Color=rgb(0;0;0)}", "Mode", "Le paramètre manque"},
    };
    for (const auto& c : cases) {
        FatalError e = FatalOf([&] { EffectFixture f(c.decl); });
        EXPECT_EQ(e.text, c.text) << c.decl;
        EXPECT_EQ(e.caption, c.caption) << c.decl;
    }
    // A texture smaller than 256x256 cannot be mapped.
    EffectFixture f("EffetGrille e { dest=d, Texture=src, Grille=None}");
    FatalError e = FatalOf([&] { f.effect->Run(); });
    EXPECT_NE(e.text.find("texture 16x8"), std::string::npos) << e.text;
}

// Rows or columns of discs far larger than the frame, marching off it: a frame costs the discs
// that can show, not every row of every disc (a fuzzed script once took seconds a frame).
TEST(LightEffects, DesignWithHugeDiscsMarchingOffTheFrameStaysQuick) {
    for (const char* decl : {"Dir=1, X=8, Y=128, nb=1e30, Taille=1000, Rayon=50000",
                             "Dir=1, X=8, Y=128, nb=1e30, Taille=equ(1000 neg), Rayon=50000",
                             "Dir=0, X=256, Y=8, nb=1e30, Taille=equ(1000 neg), Rayon=50000"}) {
        ScriptFixture f;
        ASSERT_TRUE(f.Load(std::string("partie(time(0))\n[time(0)|time(9)] designa e { ") + decl +
                           ", color=rgb(1;1;1)}\n"));
        const auto start = std::chrono::steady_clock::now();
        for (float t : {0.5f, 1.0f, 1.5f}) f.Frame(t);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        EXPECT_LT(ms.count(), 300) << decl;
    }
}
