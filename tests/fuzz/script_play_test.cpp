#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "../../fuzz/harness/script_play.h"
#include "../../fuzz/readers.h"
#include "gfx/particules.h"
#include "script/wdemoscript.h"
#include "script/wtextlines.h"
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
    for (const auto& c : cases) EXPECT_EQ(PlayScript(c.script, {0.5f}), c.plays) << c.script;
    SetFatalHandler(nullptr);
}

// The load is watched between lines: past its budget it stops as a fatal error would, before
// the next line is read.
TEST(FuzzScriptPlay, ALoadPastItsBudgetStopsBetweenLines) {
    const std::string text = std::string(kPart) + "[time(0)|time(100)] Number n { val=1 }\n";
    for (bool late : {false, true}) {
        wTextLines lines(text);
        wDemoScript script;
        WatchedLoad screen(late ? std::chrono::milliseconds(0) : std::chrono::hours(1));
        screen.Open(wSurface32(512, 256));
        if (late) {
            EXPECT_THROW(script.Load(lines, screen), FuzzFatal);
            EXPECT_EQ(script.parties.head, nullptr);
        } else {
            EXPECT_TRUE(script.Load(lines, screen));
            EXPECT_NE(script.parties.head, nullptr);
        }
    }
}
