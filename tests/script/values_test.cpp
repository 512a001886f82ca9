/*
 * Tests how Number and Surface32/Surface8 values read their text: constants, mouse names, equ
 * expressions and bezier spline files for numbers, the taille, file and window forms for surfaces,
 * and the fatal text and caption that each bad value raises. Single values come from
 * wListParam::CreateParam and InitVal, while whole scripts load through ScriptFixture and run
 * frame by frame. The mouse is global, so tests that set it put it back to 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/win/mainwnd.h"
#include "script/wnumber.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "script_fixture.h"
#include "support/image_files.h"
#include "support/temp_dir.h"

namespace {
// Builds a lone Number from value text outside any script; parse errors throw FatalError only
// while the fixture's CatchFatal lives.
wNumberObject* Number(ScriptFixture& f, const char* val) {
    auto* n = static_cast<wNumberObject*>(wListParam::CreateParam(kTypeNumber));
    n->InitVal(val);
    (void)f;
    return n;
}
}

TEST(ScriptNumbers, Sources) {
    ScriptFixture f;
    mouse.x = 300;
    mouse.y = 200;
    // As expected here: a leading sign or a bare name reads 0, and a number stops at the first
    // character it cannot take (2.5e-3 gives 2.5, 12abc gives 12). Mouse names match in any case.
    // equ is postfix, so with x at time 3, x 2 * gives 6 even unclosed, and text after its closing
    // parenthesis is ignored.
    struct { const char* text; float want; } cases[] = {
        {"2.5e-3", 2.5f}, {"-1", 0.f}, {"+4", 0.f}, {"1e3", 1000.f}, {"12abc", 12.f}, {"name", 0.f},
        {"1.5 2", 1.5f},  {"1;0", 1.f}, {".", 0.f}, {"MOUSEXyz", 300.f}, {"mousey", 200.f}, {"Spline", 200.f}, {"", 0.f},
        {"equ(1 neg)", -1.f}, {"EQU(x 2 *", 6.f}, {"equ(2 3 +) 9)", 5.f},
    };
    f.script.t->value = 3.f;   // the time every number sees by default
    for (auto c : cases) {
        wNumberObject* n = Number(f, c.text);
        n->Run();
        EXPECT_EQ(n->value, c.want) << c.text;
    }
    // A constant is readable before its first run.
    EXPECT_EQ(Number(f, "7.25")->value, 7.25f);
    mouse.x = mouse.y = 0;
}

TEST(ScriptNumbers, SwitchFollowsNumFrameByFrame) {
    ScriptFixture f;
    f.Load("partie(time(0))\n"
           "[time(0)|time(99)] Number src { val=mousex}\n"
           "[time(0)|time(99)] Number n { val=1, event=time(3), num=src}\n");
    auto* n = static_cast<wNumberObject*>(f.Parts()[0]->FindParam("n"));
    mouse.x = 40;
    // Part clocks 0, 0.5, 1.5, 3 (not past 3), 3.5 (the switch), 4.5.
    float times[] = {0.5f, 1.f, 2.f, 3.5f, 4.f, 5.f};
    // The value stays 1 until the frame whose part clock passes 3, and that frame already shows
    // src's 40. mouse.x moves to 41 only before the last frame, showing that n keeps following
    // src.
    float want[] = {1.f, 1.f, 1.f, 1.f, 40.f, 41.f};
    for (int i = 0; i < 6; i++) {
        if (i == 5) mouse.x = 41;
        f.Frame(times[i]);
        EXPECT_EQ(n->value, want[i]) << times[i];
    }
    EXPECT_TRUE(n->switched);
    mouse.x = 0;
}

TEST(ScriptNumbers, MissingValue) {
    ScriptFixture f;
    wListParam list;
    auto* n = static_cast<wNumberObject*>(wListParam::CreateParam(kTypeNumber));
    try {
        // A Number with no val puts the missing-value message in the text.
        n->Init(list);
        ADD_FAILURE();
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "valeur du parametre non specifie");
        EXPECT_EQ(e.caption, "BaD TriiP!!");
    }
}

TEST(ScriptSurfaces, SizesAndMessages) {
    ScriptFixture f;
    auto* s = static_cast<wSurface32Object*>(wListParam::CreateParam(kTypeSurface32));
    s->InitVal("TAILLE(512 ;\t256)");
    EXPECT_EQ(s->surface.width, 512);
    EXPECT_EQ(s->surface.height, 256);
    auto* s8 = static_cast<wSurface8Object*>(wListParam::CreateParam(kTypeSurface8));
    s8->InitVal("Taille(7 ; 3 )");
    EXPECT_EQ(s8->surface.x, 7);
    EXPECT_EQ(s8->surface.y, 3);
    // 5.9 is cut to 5 and a height of -3 comes out as 0.
    s->InitVal("taille(5.9;-3)");
    EXPECT_EQ(s->surface.width, 5);
    EXPECT_EQ(s->surface.height, 0);
    // The text is where parsing stopped ("6)" after a missing separator) or the whole unknown
    // value. Both kinds report an unknown form with the same message, and an oversized surface
    // fails in wSurface32 itself.
    struct { TypeParam type; const char* val; const char* text; const char* caption; } cases[] = {
        {kTypeSurface32, "taille(5 6)", "6)", "point virgule (;) attendu"},
        {kTypeSurface8, "taille(5 6)", "6)", "point attendu"},
        {kTypeSurface32, "image", "image", "ceci n'est pas un parametre de surface32"},
        {kTypeSurface8, "window", "window", "ceci n'est pas un parametre de surface32"},
        {kTypeSurface32, "taille(100000;100000)", "wSurface32 : taille trop grande", "BaD TriiP!!"},
    };
    for (auto c : cases) {
        wDemoParam* p = wListParam::CreateParam(c.type);
        try {
            p->InitVal(c.val);
            ADD_FAILURE() << c.val;
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, c.text) << c.val;
            EXPECT_EQ(e.caption, c.caption) << c.val;
        }
    }
    wListParam none;
    try {
        // A surface with no value puts the same message in the caption, with empty text.
        s->Init(none);
        ADD_FAILURE();
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "");
        EXPECT_EQ(e.caption, "valeur du parametre non specifie");
    }
}

// An 8-bit grey TGA is a picture for both kinds of surface; a name that no image reader takes
// (it ends at a "/") is reported as the script wrote it.
TEST(ScriptSurfaces, FilesAsTheScriptNamesThem) {
    TempDir dir;
    // grey.tga is 3x1 grey with pixels 0, 30, 255; mapped.tga is 2x1 with indices 1 and 0 into a
    // two-entry 24-bit map.
    WriteFile("grey.tga", MakeTga8(3, 1, 3, {0, 30, 255}));
    WriteFile("mapped.tga", MakeTga8(2, 1, 1, {1, 0}, {10, 20, 30, 40, 50, 60}));
    ScriptFixture f;
    auto* s = static_cast<wSurface32Object*>(wListParam::CreateParam(kTypeSurface32));
    s->InitVal("file(grey.tga)");
    ASSERT_EQ(s->surface.width, 3);
    EXPECT_EQ(s->surface.Row(0)[1].Word(), wRGB(30, 30, 30).Word());
    auto* s8 = static_cast<wSurface8Object*>(wListParam::CreateParam(kTypeSurface8));
    // Grey 30 sums to 90, and 90 * 0.333333 = 29.99997 is kept as 29; 255 gives 254.
    s8->InitVal("file(grey.tga)");
    ASSERT_EQ(s8->surface.x, 3);
    // The 8-bit surface keeps (b + g + r) * 0.333333 of the picture, as for any image.
    EXPECT_EQ(std::vector<uint8_t>(s8->surface.data, s8->surface.data + 3), (std::vector<uint8_t>{0, 29, 254}));
    s8->InitVal("file(mapped.tga)");
    ASSERT_EQ(s8->surface.x, 2);
    // Index 1 picks (40, 50, 60), and 150 * 0.333333 truncates to 49; index 0 picks (10, 20, 30),
    // and 60 * 0.333333 gives 19.
    EXPECT_EQ(std::vector<uint8_t>(s8->surface.data, s8->surface.data + 2), (std::vector<uint8_t>{49, 19}));

    for (TypeParam type : {kTypeSurface32, kTypeSurface8})
        for (const char* name : {"/tmp/x.tga", "gfx/fonds/mire.tga", "a.bmp", ""}) {
            // Every name, for both kinds, raises the same caption with the name itself as text.
            wDemoParam* p = wListParam::CreateParam(type);
            try {
                p->InitVal(("file(" + std::string(name) + ")").c_str());
                ADD_FAILURE() << name;
            } catch (const FatalError& e) {
                EXPECT_EQ(e.text, name);
                EXPECT_EQ(e.caption, "File format not supported");
            }
        }
}

TEST(ScriptSurfaces, WindowLeavesItsParentAndComesBack) {
    ScriptFixture f;
    f.Load("partie(time(0))\n"
           "[time(0)|time(99)] Surface32 big { val=taille(64;32)}\n"
           "[time(0)|time(99)] Number x { val=mousex}\n"
           "[time(0)|time(99)] Number xr { val=mousey}\n"
           "[time(0)|time(99)] Surface32 w { val=window, x1=x, x2=xr, y1=4, y2=12, mere=big, setcolor=0}\n");
    wDemoPartie* part = f.Parts()[0];
    auto* big = static_cast<wSurface32Object*>(part->FindParam("big"));
    auto* w = static_cast<wSurface32Object*>(part->FindParam("w"));
    // x2 holds the Number xr itself, so each frame reads the mouse again.
    EXPECT_EQ(w->x2, part->FindParam("xr"));
    EXPECT_EQ(w->surface.width, 0);   // the numbers were 0 at load
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 64; x++) big->surface.Row(y)[x] = wRGB(1, 2, 3, 4);
    // x1..x2 of 10..30 makes a 20-wide view; 50..70 runs past big's 64 columns and gives 0; 40..64
    // ends at the edge and is 24 wide.
    struct { int x1, x2; int width; } frames[] = {{10, 30, 20}, {50, 70, 0}, {40, 64, 24}};
    float clock = 0.5f;
    f.Frame(clock);   // the part starts; its objects start in the next frame
    for (auto fr : frames) {
        mouse.x = fr.x1;
        mouse.y = fr.x2;
        f.Frame(clock += 1.f);
        EXPECT_EQ(w->surface.width, fr.width) << fr.x1;
        if (fr.width) {
            // The view shares big's pixels: its bits start in row 4 at x1 and it steps by big's
            // pitch.
            EXPECT_EQ(w->surface.bits, big->surface.Row(4) + fr.x1);
            EXPECT_EQ(w->surface.pitch, 64);
            EXPECT_EQ(big->surface.Row(4)[fr.x1].Word(), 0u);   // cleared through the view
        }
    }
    // Rows 3 and 12 keep the fill, so setcolor=0 clears neither the row above y1 nor row y2.
    EXPECT_EQ(big->surface.Row(3)[10].Word(), wRGB(1, 2, 3, 4).Word());
    EXPECT_EQ(big->surface.Row(12)[10].Word(), wRGB(1, 2, 3, 4).Word());
    mouse.x = mouse.y = 0;
}

TEST(ScriptNumbers, SplinePathsFromAFile) {
    TempDir dir;
    // x runs 0 -> 20 over two seconds; y is the same path on the other axis.
    WriteFile("data/path.spl", std::string("; path\nSC1:1:1:1:\n0:0:0:10:0:0:0:\n2:20:0:20:0:10:0:\nZelk\n"));
    WriteFile("data/pathy.spl", std::string("0:0:0:0:10:0:0:\n2:0:20:0:20:0:10:\n"));
    ScriptFixture f;
    f.script.t->value = 0.5f;
    // beziery on path.spl gives 0 even with its parenthesis left open.
    struct { const char* text; float want; } cases[] = {
        {"bezierx(|path.spl)", 5.9375f}, {"BEZIERY(|pathy.spl)", 5.9375f}, {"beziery(|path.spl", 0.f},
    };
    for (auto c : cases) {
        wNumberObject* n = Number(f, c.text);
        n->Run();
        EXPECT_EQ(n->value, c.want) << c.text;
    }
    // A missing file is fatal while the value is read, before any Run.
    EXPECT_THROW(Number(f, "bezierx(|missing.spl)"), FatalError);
}

// Numbers that name one spline file while a script loads share one reading of it, however the
// name is written (a name differing in case is the same file when the disk has no file of exactly
// that name); the next load reads the file again, as it stands then.
TEST(ScriptNumbers, ASplineFileNamedTwiceIsReadOnce) {
    TempDir dir;
    const std::string script = "partie(time(0))\n"
                               "[time(0)|time(9)] Number a { val=bezierx(|path.spl)}\n"
                               "[time(0)|time(9)] Number b { val=beziery(data\\path.spl)}\n"
                               "[time(0)|time(9)] Number c { val=bezierx(|PATH.spl)}\n";
    // Fetches the shared spline behind a Number's bezier source; the reference dynamic_cast throws
    // std::bad_cast for any other source.
    auto keys = [](ScriptFixture& f, const char* name) {
        auto* n = static_cast<wNumberObject*>(f.Parts()[0]->FindParam(name));
        return dynamic_cast<wBezierxNumber&>(*n->source).spline;
    };
    WriteFile("data/path.spl", std::string("0:0:0:10:0:0:0:\n2:20:0:20:0:10:0:\n"));
    std::shared_ptr<const wSplineBezier> first;
    {
        // first outlives this fixture through its shared_ptr, for the comparison after the next
        // load.
        ScriptFixture f;
        ASSERT_TRUE(f.Load(script));
        first = keys(f, "a");
        EXPECT_EQ(keys(f, "b"), first);
        EXPECT_EQ(keys(f, "c"), first);
        ASSERT_NE(first->first->next, nullptr);
    }
    WriteFile("data/path.spl", std::string("0:0:0:10:0:0:0:\n"));
    ScriptFixture f;
    ASSERT_TRUE(f.Load(script));
    // The second load reads the rewritten one-key file into a new spline.
    EXPECT_NE(keys(f, "a"), first);
    EXPECT_EQ(keys(f, "a")->first->next, nullptr);
    EXPECT_NE(first->first->next, nullptr);   // the first load's keys stay as they were read
}
