#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gfx/grid.h"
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
#include "script/wnumberobject.h"
#include "support/surfaces.h"
#include "support/scoped_value.h"
#include "support/warnings_capture.h"
#include "utils/ftoi.h"
#include "utils/wbudgets.h"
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

// A created number 2d places the source at (0, 0), whether written "0;0" or as any other text
// (a name, say), which plays after one line on standard output.
TEST(LightEffects, BlurDrawsOnlyWithAPositiveRadius) {
    struct { const char* text; float value; } radii[] = {{"0", 0}, {"equ(1 neg)", -1}, {"0.99", 0.99f}, {"3.5", 3.5f}};
    for (const char* mvt : {"0;0", "m2"}) {
        for (const auto& radius : radii) {   // 0.99 draws, with radius 0
            std::unique_ptr<EffectFixture> f;
            const std::string printed = WarningsOf([&] {
                f = std::make_unique<EffectFixture>(std::string("Blur e { dest=d, Mvt=") + mvt + ", Etirement=" +
                                                    radius.text + ", Source=src, Couleur=rgb(9;9;9)}");
            });
            // A constant radius of 0 is said to draw nothing (a formula's is not: it may grow).
            const std::string said =
                std::string(std::string(mvt) == "m2" ? "script warning: script line 4, object Blur e, parameter Mvt: "
                                                       "valeur X;Y attendue, composantes a 0: m2\n"
                                                     : "") +
                (radius.value == 0 ? "script warning: script line 4, object Blur e: Etirement=0: a blur of radius 0 or "
                                     "less draws nothing\n"
                                   : "");
            EXPECT_EQ(printed, said);
            f->effect->Run();
            Expected want;
            if (radius.value > 0) want.s.blurh(&f->Src(), 0, 0, FtoI(radius.value), wRGB(9, 9, 9, 0));
            EXPECT_TRUE(SamePixels(f->Dest(), want.s)) << mvt << " " << radius.text;
        }
    }
}

// A blur moved by a number 2d: declared "3;4", or written "3;4" in place; played by the part,
// each draws what the engine draws when called with (3, 4) directly. Written "3", it is no
// "X;Y": the blur plays at (0, 0), after one line on standard output.
TEST(LightEffects, BlurMovesByItsNumber2d) {
    ScriptFixture f;
    bool loaded = false;
    const std::string printed = WarningsOf([&] {
        loaded = f.Load("partie(time(0))\n"
                        "[time(0)|time(9)] Surface32 src { val=taille(512;256)}\n"
                        "[time(0)|time(9)] Surface32 d1 { val=taille(512;256)}\n"
                        "[time(0)|time(9)] Surface32 d2 { val=taille(512;256)}\n"
                        "[time(0)|time(9)] Surface32 d3 { val=taille(512;256)}\n"
                        "[time(0)|time(9)] Number2d m { val=3;4}\n"
                        "[time(0)|time(9)] Blur e1 { dest=d1, Mvt=m, Etirement=2, "
                        "Source=src, Couleur=rgb(9;9;9)}\n"
                        "[time(0)|time(9)] Blur e2 { dest=d2, Mvt= 3 ; 4 , Etirement=2, "
                        "Source=src, Couleur=rgb(9;9;9)}\n"
                        "[time(0)|time(9)] Blur e3 { dest=d3, Mvt=3, Etirement=2, "
                        "Source=src, Couleur=rgb(9;9;9)}\n");
    });
    EXPECT_EQ(printed, "script warning: script line 9, object Blur e3, parameter Mvt: valeur X;Y attendue, "
                       "composantes a 0: 3\n");
    ASSERT_TRUE(loaded);
    wDemoPartie* p = f.Parts()[0];
    wSurface32& src = SurfaceOf(p, "src");
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 512; x++) src.Row(y)[x] = wRGB(uint8_t(x * 7), uint8_t(y * 3), uint8_t(x ^ y), 0);
    f.Frame(0.5f);
    f.Frame(1.5f);
    EXPECT_EQ(f.script.CurrentPart, p);
    wSurface32 want(512, 256), atOrigin(512, 256);
    want.blurh(&src, 3, 4, 2, wRGB(9, 9, 9, 0));
    atOrigin.blurh(&src, 0, 0, 2, wRGB(9, 9, 9, 0));
    EXPECT_FALSE(SamePixels(want, atOrigin));   // the movement shows
    EXPECT_TRUE(SamePixels(SurfaceOf(p, "d1"), want));
    EXPECT_TRUE(SamePixels(SurfaceOf(p, "d2"), want));
    EXPECT_TRUE(SamePixels(SurfaceOf(p, "d3"), atOrigin));
}

namespace {
struct DesignArgs {
    const char *dir, *nb, *taille;
    float dirValue, nbValue, tailleValue;
};
struct DesignPlace {
    float x, y, rayon;
    wPixel32 colour;
};
const DesignPlace kDesignPlace{40.9f, 30.2f, 22.f, wRGB(40, 70, 90, 0)};

// The design drawn straight onto a surface with its additive circles, at the effect's time T:
// nb rows (Dir 0) or columns (any other Dir) Taille apart, each a run of full circles and one
// circle with the fractional part of its power as radius.
void DesignDirect(wSurface32& d, double T, const DesignArgs& k, const DesignPlace& at = kDesignPlace) {
    int x = FtoI(at.x), y = FtoI(at.y);
    for (int i = 0; float(i) < k.nbValue; i++) {
        const double a = i / 3.0 + T;
        const float v = float(a);
        const double p = std::sin(std::sin(double(v)) + a) + 2.0;
        const double q = double(v) * 1.3 + 1.0;
        const float power = float(std::sin(std::sin(double(v) + 1.0) + q) + p);
        const float radius = float((std::sin(i + T) + 3.0) * at.rayon * 0.25);
        const int full = int(std::ceil(double(power)));   // the first integer not below power
        for (int j = 0; j <= full; j++) {
            const float r = j < full ? radius : float((double(power) - std::trunc(double(power))) * radius);
            if (k.dirValue == 0.0f)
                d.DrawCircleAdds(float(x + j * double(k.tailleValue)), float(y), r, at.colour);
            else
                d.DrawCircleAdds(float(x), float(y + j * double(k.tailleValue)), r, at.colour);
        }
        if (k.dirValue == 0.0f)
            y = FtoI(y + double(k.tailleValue));
        else
            x = FtoI(x + double(k.tailleValue));
    }
}
}  // namespace

// Frame after frame the effect draws what the circles draw when driven directly.
TEST(LightEffects, DesignRowsAndColumns) {
    const DesignArgs cases[] = {
        {"0", "2.5", "45.6", 0.f, 2.5f, 45.6f},    // three rows, the last one 91.2 below the first
        {"1", "3", "37.5", 1.f, 3.f, 37.5f},       // three columns
        {"0.5", "1", "60", 0.5f, 1.f, 60.f},       // any Dir but 0 draws columns
        {"0", "equ(1 neg)", "20", 0.f, -1.f, 20.f},   // no row at all
    };
    for (const DesignArgs& k : cases) {
        ScriptFixture f;
        ASSERT_TRUE(f.Load(std::string("partie(time(0))\n[time(0)|time(99)] designa e { Dir=") + k.dir +
                           ", X=40.9, Y=30.2, nb=" + k.nb + ", Taille=" + k.taille +
                           ", Rayon=22, color=rgb(40;70;90)}\n"));
        wDemoObject* e = FindObject(f.Parts()[0], "e");
        Fill(f.frame, wRGB(5, 5, 5, 5));
        wSurface32 want(512, 256);
        Fill(want, wRGB(5, 5, 5, 5));
        int ran = 0;
        for (float t : {0.3f, 0.9f, 1.7f, 3.2f, 5.05f}) {
            f.Frame(t);
            if (!e->actif) continue;   // the part starts in the first frame, its objects after
            ran++;
            DesignDirect(want, e->time->value, k);
            ASSERT_TRUE(SamePixels(f.frame, want)) << "Dir " << k.dir << " at " << t;
        }
        EXPECT_EQ(ran, 4);
        if (k.nbValue > 0) {
            EXPECT_FALSE(SamePixels(want, Filled(512, 256, wRGB(5, 5, 5, 5)))) << k.dir;
        }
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

    // The special grid maps the texture through its three grids, driven here directly at the
    // effect's time, into the top-left of its smaller destination.
    wSurface32& b = SurfaceOf(p, "b");
    wDemoObject* gs = FindObject(p, "gs");
    wGrid g1, g2, g3;
    for (wGrid* g : {&g1, &g2, &g3}) g->Init(16);
    wSurface32 direct(300, 200);
    for (float t : {2.5f, 3.25f, 4.0f}) {
        f.Frame(t);
        const double T = gs->time->value;
        g1.Rotozoom(float(5.0 * T + 3.0 * std::sin(1.5 * T)), float(1.0 + std::sin(5.0 * T + 1.0) / 2.0), 0, 0);
        g2.Rotozoom(float(5.0 * T - 5.0 * std::cos(T)), float(0.75 + std::sin(3.0 * T) / 3.0), 0, 0);
        g3.Morph2(&g2, &g1, float(10.0 * std::sin(T)));
        direct.Poser(tex, &g3);
        EXPECT_TRUE(SamePixels(b, direct)) << t;
    }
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
    // A texture smaller than 256x256 is mapped inside its pixels (a grid at rest names texel 0).
    EffectFixture f("EffetGrille e { dest=d, Texture=src, Grille=None}");
    FatalError e = FatalOf([&] { f.effect->Run(); });
    EXPECT_EQ(e.caption, "") << e.text;
    EXPECT_EQ(f.Dest().Row(31)[63].Word(), f.Src().Row(0)[0].Word());
}

namespace {
wDemoEffectDesign1& DesignOf(ScriptFixture& f) {
    return *static_cast<wDemoEffectDesign1*>(FindObject(f.Parts()[0], "e"));
}

// The design's budgets in force for one test: the engine's (whatever a fuzz harness linked in
// may have set), or lowered as the fuzz build lowers them.
struct DesignBudgets {
    ScopedValue<int> rows;
    ScopedValue<double> cover;
    explicit DesignBudgets(int maxRows = kEngineBudgets.designRows,
                           double maxCover = kEngineBudgets.designCoverPerFrame)
        : rows(engineBudgets.designRows, maxRows), cover(engineBudgets.designCoverPerFrame, maxCover) {}
};
}  // namespace

// A hundred thousand rows or columns of discs far larger than the frame, marching off it (a
// fuzzed script once took seconds a frame): a frame costs only the discs that can show, each at
// most the frame's 256 rows and two. Radii are at most Rayon (50000) and the runs 1000 pixels
// apart, so only the first 51 runs reach the frame, each of at most five discs.
TEST(LightEffects, DesignWithHugeDiscsMarchingOffTheFrameCostsTheDiscsThatCanShow) {
    DesignBudgets engine;
    for (const char* decl : {"Dir=1, X=8, Y=128, nb=100000, Taille=1000, Rayon=50000",
                             "Dir=1, X=8, Y=128, nb=100000, Taille=equ(1000 neg), Rayon=50000",
                             "Dir=0, X=256, Y=8, nb=100000, Taille=equ(1000 neg), Rayon=50000"}) {
        ScriptFixture f;
        ASSERT_TRUE(f.Load(std::string("partie(time(0))\n[time(0)|time(9)] designa e { ") + decl +
                           ", color=rgb(1;1;1)}\n"));
        int ran = 0;
        for (float t : {0.5f, 1.0f, 1.5f}) {
            f.Frame(t);
            wDemoEffectDesign1& e = DesignOf(f);
            if (!e.actif) continue;   // the part starts in the first frame, its objects after
            ran++;
            EXPECT_EQ(e.rowsDrawn, 100000) << decl;
            EXPECT_GE(e.discRows, 256) << decl;   // the first run covers the frame
            EXPECT_LE(e.discRows, 51 * 5 * (256 + 2)) << decl;
        }
        EXPECT_EQ(ran, 2);
    }
}

// Designs heavier than any a frame shows still draw whole: sixty rows of discs of radius 125 to
// 250 stacked at the centre (over two hundred discs, each lighting the centre, and a hundred
// frames' worth of covered pixels), and seventy thousand runs (beside the frame, so cheap).
TEST(LightEffects, DesignsFarBelowTheBudgetsDrawWhole) {
    DesignBudgets engine;
    ScriptFixture f;
    ASSERT_TRUE(f.Load("partie(time(0))\n[time(0)|time(9)] designa e { Dir=0, X=256, Y=128, nb=60, Taille=0, "
                       "Rayon=250, color=rgb(1;0;0)}\n"));
    Fill(f.frame, wRGB(0, 0, 0, 0));
    f.Frame(0.5f);
    Fill(f.frame, wRGB(0, 0, 0, 0));
    f.Frame(1.0f);
    wDemoEffectDesign1& e = DesignOf(f);
    ASSERT_TRUE(e.actif);
    wSurface32 want = Black(512, 256);
    DesignDirect(want, e.time->value, {"0", "60", "0", 0.f, 60.f, 0.f}, {256, 128, 250, wRGB(1, 0, 0, 0)});
    EXPECT_TRUE(SamePixels(f.frame, want));
    EXPECT_EQ(e.rowsDrawn, 60);
    EXPECT_GT(e.cover, 100.0 * 512 * 256);
    EXPECT_GT(want.Row(128)[256].r, 200);
    EXPECT_LT(want.Row(128)[256].r, 255);   // not saturated: every disc shows

    ScriptFixture g;
    ASSERT_TRUE(g.Load("partie(time(0))\n[time(0)|time(9)] designa e { Dir=0, X=equ(5000 neg), Y=128, nb=70000, "
                       "Taille=0, Rayon=100, color=rgb(1;0;0)}\n"));
    for (float t : {0.5f, 1.0f}) g.Frame(t);
    EXPECT_EQ(DesignOf(g).rowsDrawn, 70000);
}

// An absurd count of large discs in one place (a count animated out of range) stops at the
// frame's budget of covered pixels: with the budget lowered to 64 frames' worth, the centre is
// lit by about a hundred discs, not saturated, and the next disc would have passed the budget.
// An endless count of small discs stops at the budget of rows.
TEST(LightEffects, DesignStopsAtItsFrameBudgets) {
    const double budget = 64.0 * 512 * 256;
    DesignBudgets lowered(1000, budget);
    ScriptFixture f;
    ASSERT_TRUE(f.Load("partie(time(0))\n[time(0)|time(9)] Surface32 d { val=taille(512;256)}\n"
                       "[time(0)|time(9)] designa e { dest=d, Dir=0, X=256, Y=128, nb=1e9, Taille=0, "
                       "Rayon=200, color=rgb(1;1;1)}\n"
                       "[time(0)|time(9)] designa small { dest=d, Dir=0, X=256, Y=128, nb=1e30, Taille=0, "
                       "Rayon=2, color=rgb(0;0;0)}\n"));
    wSurface32& d = SurfaceOf(f.Parts()[0], "d");
    f.Frame(0.5f);
    d.SetColor(wRGB(0, 0, 0, 0));
    f.Frame(1.0f);
    const wDemoEffectDesign1& e = DesignOf(f);
    const int lit = d.Row(128)[256].r;
    EXPECT_GE(lit, 64);
    EXPECT_LE(lit, 200);
    EXPECT_LE(e.cover, budget);
    EXPECT_GT(e.cover, budget - 401.0 * 257);   // a disc of radius 200 at most covers 401 x 257
    EXPECT_LT(e.rowsDrawn, 200);
    const auto& small = *static_cast<wDemoEffectDesign1*>(FindObject(f.Parts()[0], "small"));
    EXPECT_EQ(small.rowsDrawn, 1000);
}
