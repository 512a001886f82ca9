#include <gtest/gtest.h>

#include <string>

#include "gfx/surface8.h"
#include "script/weffectlayer.h"
#include "effect_fixture.h"

namespace {
struct Px {
    int r, g, b, a;
};
bool operator==(const Px& p, const wPixel32& q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }

const wPixel32 kA = wRGB(200, 100, 255, 0);   // source column 0
const wPixel32 kB = wRGB(1, 2, 3, 0);         // source column 1
const wPixel32 kD = wRGB(100, 200, 50, 10);   // the destination before the layer
const Px A{200, 100, 255, 0}, B{1, 2, 3, 0}, D{100, 200, 50, 10};

// A 4x2 destination "d", a 2x2 source "s" (columns kA, kB) and an 8-bit map "m" whose
// columns hold 255 and 0, under one layer declared with params.
struct LayerFixture : ScriptFixture {
    wDemoEffectLayer* layer = nullptr;
    explicit LayerFixture(const std::string& params, const char* mapSize = "2;2") {
        Load(std::string("partie(time(0))\n") +
             "[time(0)|time(9)] Surface32 d { val=taille(4;2)}\n"
             "[time(0)|time(9)] Surface32 s { val=taille(2;2)}\n"
             "[time(0)|time(9)] Surface8 m { val=taille(" + mapSize + ")}\n"
             "[time(0)|time(9)] Layer l { dest=d, Source=s, " + params + "}\n");
        wDemoPartie* part = Parts()[0];
        layer = static_cast<wDemoEffectLayer*>(FindObject(part, "l"));
        RunValues(part);
        Fill(SurfaceOf(part, "d"), kD);
        wSurface32& s = SurfaceOf(part, "s");
        for (int y = 0; y < 2; y++) s.Row(y)[0] = kA, s.Row(y)[1] = kB;
        wSurface8& m = static_cast<wSurface8Object*>(part->FindParam("m"))->surface;
        for (int i = 0; i < m.x * m.y; i++) m.data[i] = i % m.x == 0 ? 255 : 0;
    }
    wSurface32& Dest() { return SurfaceOf(Parts()[0], "d"); }
};
}

// Every mode on the same pixels: the source laid at (1, 0) unless the case says otherwise.
TEST(LayerEffect, EachModeExactBytes) {
    struct Case {
        const char* params;
        Px want[4];   // the four columns of both rows
    } cases[] = {
        {"Mode=0, x=1, y=0", {D, {78, 78, 49, 0}, {0, 1, 0, 0}, D}},
        {"Mode=1, x=1, y=0", {D, {255, 255, 255, 10}, {101, 202, 53, 10}, D}},
        {"Mode=2, level=300, x=1, y=0", {D, {116, 182, 85, 8}, {82, 165, 41, 8}, D}},   // 300 acts as 44
        {"Mode=2.7, level=44, x=1, y=0", {D, {116, 182, 85, 8}, {82, 165, 41, 8}, D}},
        {"Mode=3, surf8=m, x=1, y=0", {D, {199, 99, 254, 0}, {99, 199, 49, 9}, D}},
        {"Mode=4, surf8=m, SpriteLevel=100, x=1, y=0", {D, A, D, D}},
        {"Mode=4, surf8=m, SpriteLevel=0, x=1, y=0", {D, A, B, D}},
        {"Mode=5, SpriteColor=rgb(1;2;3), x=1, y=0", {D, A, D, D}},
        {"Mode=6, x=1, y=0", {D, A, B, D}},
        {"Mode=7, level=300, x=1, y=0", {D, {134, 217, 93, 10}, D, D}},
        {"Mode=8, NbPoint=1, SpriteColor=rgb(0;0;0), x=1, y=0",
         {{66, 33, 85, 0}, {67, 34, 86, 0}, {67, 34, 86, 0}, {0, 0, 1, 0}}},
        {"Mode=9, x=1, y=0", {D, A, B, D}},
        {"Mode=11, x=1, y=0", {D, A, B, D}},
        {"Mode=equ(1 neg), x=1, y=0", {D, A, B, D}},
        {"Mode=10, Px=2, Py=1, x=2, y=1", {A, A, B, B}},   // centred on (2, 1), twice as wide
        {"Mode=6, x=equ(1 neg), y=0", {B, D, D, D}},       // clipped, not shifted
        {"Mode=6, x=3.9, y=equ(1.9 neg)", {D, D, D, A}},
        {"Mode=1, x=4, y=0", {D, D, D, D}},
    };
    for (const Case& c : cases) {
        LayerFixture f(c.params);
        ASSERT_NE(f.layer, nullptr) << c.params;
        f.layer->Run();
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 4; x++) {
                // The source at row -1 leaves its second row on row 0 only.
                Px want = std::string(c.params).find("1.9 neg") != std::string::npos && y == 1 ? D : c.want[x];
                EXPECT_TRUE(want == f.Dest().Row(y)[x]) << c.params << " at " << x << "," << y;
            }
    }
}

TEST(LayerEffect, OnlyTheModesParametersAreLookedUp) {
    // Mode 0 reads no level: a level text of the wrong kind is never resolved.
    LayerFixture f("Mode=0, level=d, surf8=nothing, x=0, y=0");
    EXPECT_EQ(f.layer->mode, 0);
    EXPECT_EQ(f.layer->level, nullptr);
    EXPECT_EQ(FindObject(f.Parts()[0], "llevel"), nullptr);
    // Mode 2 needs it.
    FatalError e = FatalOf([] { LayerFixture g("Mode=2, x=0, y=0"); });
    EXPECT_EQ(e.text, "level");
    EXPECT_EQ(e.caption, "Le paramètre manque");
}

TEST(LayerEffect, ModeIsReadOnceMapsOfAnotherSizeDrawNothing) {
    {
        LayerFixture f("Mode=equ(t 2 * 1 +), x=1, y=0");   // 1 (additive) when loaded
        f.Frame(0.5f);
        f.Frame(5.f);
        EXPECT_EQ(f.layer->mode, 1);
    }
    for (const char* params : {"Mode=3, surf8=m, x=1, y=0", "Mode=4, surf8=m, SpriteLevel=0, x=1, y=0"}) {
        LayerFixture f(params, "3;2");
        f.layer->Run();
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 4; x++) EXPECT_TRUE(D == f.Dest().Row(y)[x]) << params;
    }
    // A negative blur radius is refused by the blur itself.
    LayerFixture f("Mode=8, NbPoint=equ(2 neg), SpriteColor=rgb(0;0;0), x=0, y=0");
    FatalError e = FatalOf([&] { f.layer->Run(); });
    EXPECT_EQ(e.text, "nbpt=0");
}

// Layers of any size at any place over a destination of another size stay inside it.
TEST(LayerEffect, SourcesLargerThanTheDestinationAreClipped) {
    for (int mode : {0, 1, 2, 5, 6, 7, 8, 10}) {
        ScriptFixture f;
        std::string m = std::to_string(mode);
        ASSERT_TRUE(f.Load("partie(time(0))\n"
                           "[time(0)|time(9)] Surface32 d { val=taille(3;5)}\n"
                           "[time(0)|time(9)] Surface32 big { val=taille(40;2)}\n"
                           "[time(0)|time(9)] Surface32 win { val=window, x1=1, x2=3, y1=1, y2=4, mere=d}\n"
                           "[time(0)|time(9)] Layer l { dest=win, Source=big, Mode=" + m +
                           ", level=128, SpriteColor=rgb(0;0;0), NbPoint=3, Px=1.5, Py=3, x=equ(t 30 * 20 -), y=1}\n"));
        wSurface32& d = SurfaceOf(f.Parts()[0], "d");
        Fill(d, kD);
        Fill(SurfaceOf(f.Parts()[0], "big"), kA);
        for (float t = 0.25f; t < 2.f; t += 0.25f) f.Frame(t);
        // Outside the 2x3 window nothing changed.
        for (int y = 0; y < 5; y++)
            for (int x = 0; x < 3; x++)
                if (!(x >= 1 && y >= 1 && y < 4)) {
                    EXPECT_TRUE(D == d.Row(y)[x]) << mode << " " << x << "," << y;
                }
    }
}
