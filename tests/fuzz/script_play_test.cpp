#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../../fuzz/harness/script_play.h"
#include "../../fuzz/readers.h"
#include "gfx/particules.h"
#include "script/wdemoscript.h"
#include "script/wloadingscreen.h"
#include "script/wtextlines.h"
#include "utils/wbudgets.h"
#include "utils/werreur.h"

// The script fuzzers bound their own inputs: the engine plays any legal script whole, so it is
// the harness that stops one whose memory or load would pass the fuzzer's limits.
namespace {
const char* const kPart = "partie(time(0))\n";

std::string Surface8(const char* name, int side) {
    const std::string n = std::to_string(side);
    return "[time(0)|time(100)] Surface8 " + std::string(name) + " { val=taille(" + n + ";" + n + ") }\n";
}

std::string Fountain(long long particles) {
    return "[time(0)|time(100)] ParticulesFontaine f { posx=0, posy=0, posz=200, velx=0, vely=0, velz=0, "
           "duree=1.5, nbpart=" + std::to_string(particles) + ", fric=1, mas=0.05, Elas=0.7, flux=8 }\n";
}
}

// Three fifths of the script budget in an 8-bit surface fit, and so does a particle pool of as
// many 32-bit pixels; two of them do not, and the script ends as on a machine without memory.
TEST(FuzzScriptPlay, EightBitSurfacesAndParticlePoolsCountInTheBudget) {
    const long long pixels = (long long)kScriptPixelBudget * 3 / 5;
    const int side = int(std::sqrt(double(pixels)));
    const long long pool = pixels * 4 / long(sizeof(ParticulePTR));
    const struct {
        std::string script;
        bool plays;
    } cases[] = {
        {kPart + Surface8("a", side), true},
        {kPart + Fountain(pool), true},
        {kPart + Surface8("a", side) + Surface8("b", side), false},
        {kPart + Surface8("a", side) + Fountain(pool), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayScript(c.script, {0.5f}), c.plays ? Played::Whole : Played::Failed) << c.script;
    SetFatalHandler(nullptr);
}

// The load reads at most the line budget: one line past it cuts the script before any object is
// made, whatever the machine.
TEST(FuzzScriptPlay, ALoadPastItsLineBudgetIsCut) {
    auto numbers = [](long long count) {
        std::string text = kPart;
        for (long long i = 1; i < count; i++) text += "[time(0)|time(100)] Number n" + std::to_string(i) + " { val=1 }\n";
        return text;
    };
    EXPECT_EQ(PlayScript(numbers(kScriptLineBudget), {0.5f}), Played::Whole);
    EXPECT_EQ(PlayScript(numbers(kScriptLineBudget + 1), {0.5f}), Played::Cut);
    for (bool over : {false, true}) {
        BoundedLines lines(numbers(3), over ? 2 : 3);
        wDemoScript script;
        wLoadingScreen screen;
        screen.Open(wSurface32(512, 256));
        if (over) {
            EXPECT_THROW(script.Load(lines, screen), BoundedLines::Cut);
            EXPECT_EQ(script.parties.head, nullptr);
        } else {
            EXPECT_TRUE(script.Load(lines, screen));
            EXPECT_NE(script.parties.head, nullptr);
        }
    }
    SetFatalHandler(nullptr);
}

// The frames stop before the next one once what they did reaches a budget: a script that does a
// quarter or a sixteenth of one in a frame plays four or sixteen frames whole and is cut at the
// next.
TEST(FuzzScriptPlay, FramesPastTheirWorkBudgetsAreCut) {
    FuzzEngineBudgets budgets;
    // The frame itself (512x256) and one surface make a sixteenth of the pixel budget.
    const long long side = 1LL << 10;
    const long long rows = (kFramePixelBudget / 16 - 512 * 256) / side;
    // 64 branches over three levels: 2^18 leaves a frame, at the fuzz build's turtle budget, from
    // the second frame on (the first starts the turtle).
    ASSERT_EQ(engineBudgets.turtleSprites * 4, kFrameSpriteBudget);
    const struct {
        std::string script;
        size_t frames;
    } cases[] = {
        {"[time(0)|time(100)] Surface32 s { val=taille(" + std::to_string(side) + ";" + std::to_string(rows) + ") }\n", 16},
        {"[time(0)|time(100)] Tortue o { x=256, y=128, zoom=0.5, wnb=64, PrecFact=0.55, Prec2Fact=0.45, rec=3, "
         "src=taille(1;1)}\n",
         5},
    };
    auto times = [](size_t frames) {
        std::vector<float> t;
        for (size_t k = 0; k < frames; k++) t.push_back(0.5f + 0.1f * float(k));
        return t;
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayScript(kPart + c.script, times(c.frames)), Played::Whole) << c.script;
        EXPECT_EQ(PlayScript(kPart + c.script, times(c.frames + 1)), Played::Cut) << c.script;
    }
    SetFatalHandler(nullptr);
}

// A fatal error in the middle of a scene (a texture found wrong when an object added under the
// scene's root is set up in its first frame) leaves the next input's scenes playing.
TEST(FuzzScriptPlay, AFatalErrorInASceneLeavesLaterScenesPlaying) {
    // A value runs up to the next comma or brace: no space before either.
    auto scene = [](const std::string& rendering) {
        return kPart +
               std::string("[time(0)|time(100)] Mvt m { rx=0, ry=0, rz=0, tx=0, ty=0, tz=0, sx=1, sy=1, sz=1}\n"
                           "[time(0)|time(100)] rendu r { type=poly, typerendu=") +
               rendering +
               "}\n"
               "[time(0)|time(100)] Object3d root { Mvt=m, type=Null}\n"
               "[time(0)|time(100)] Scene3d s { Mvt=m, Zoom=256, obj=root}\n"
               "[time(0)|time(100)] Object3d a { Mvt=m, type=Cube, r0=r, pere=root}\n";
    };
    EXPECT_EQ(PlayScript(scene("flat"), {0.5f, 1.0f}), Played::Whole);
    EXPECT_EQ(PlayScript(scene("texture, tex1=taille(16;16)"), {0.5f, 1.0f}), Played::Failed);
    EXPECT_EQ(PlayScript(scene("flat"), {0.5f, 1.0f}), Played::Whole);
    SetFatalHandler(nullptr);
}
