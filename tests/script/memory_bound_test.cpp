#include <gtest/gtest.h>

#include <string>

#include "gfx/pixelpool.h"
#include "script/wnumber.h"
#include "script/wnumberobject.h"
#include "script_fixture.h"
#include "support/memory_limit.h"
#include "support/stderr_capture.h"
#include "support/temp_dir.h"
#include "support/warnings_capture.h"

namespace {

const std::string kPart = "partie(time(0))\n";
const std::string kDecl = "[time(0)|time(9)] ";

std::string Surfaces(int n, int side) {
    std::string s = kPart;
    for (int i = 0; i < n; i++)
        s += kDecl + "Surface32 s" + std::to_string(i) + " { val=taille(" + std::to_string(side) + ";" +
             std::to_string(side) + ")}\n";
    return s;
}

// n small spheres, each in its own render list, all in one scene.
std::string Spheres(int n) {
    std::string s = kPart + kDecl + "Mvt m { rx=0, ry=0, rz=0, tx=0, ty=0, tz=equ(6 neg), sx=1, sy=1, sz=1}\n";
    for (int i = 0; i < n; i++) {
        const std::string k = std::to_string(i);
        s += kDecl + "rendu r" + k + " { type=poly, typerendu=flat}\n" + kDecl + "Object3d o" + k +
             " { type=Sph, Mvt=m, r0=r" + k + ", c1=0.6, c2=0.6, c3=0.6, c4=0.5, c5=0.5, c6=0.5, init=1, stop=0, bevel=0" +
             (i ? ", pere=o0" : "") + "}\n";
    }
    return s + kDecl + "Scene3d v { Mvt=m, obj=o0, Zoom=200}\n";
}

std::string Splines(int n) {
    std::string s = kPart;
    for (int i = 0; i < n; i++) s += kDecl + "Number n" + std::to_string(i) + " { val=bezierx(|path.spl)}\n";
    return s;
}

std::string Numbers(int n) {
    std::string s = kPart;
    for (int i = 0; i < n; i++) s += kDecl + "Number n" + std::to_string(i) + " { val=" + std::to_string(i) + "}\n";
    return s;
}

struct Played {
    std::string fatal;   // the fatal's text, empty when the script played
    std::string err;
};

// Loads the script and plays a few frames under the room given; the surfaces it makes are freed.
Played PlayWithin(const std::string& script, long long room) {
    Played p;
    p.err = StderrOf([&] {
        WarningsOf([&] {
            pixelpool::Scope scope;
            ScriptFixture f;
            ScopedMemoryRoom limit(room);
            try {
                if (f.Load(script))
                    for (int k = 0; k < 3; k++) f.Frame(float(k) / 60);
            } catch (const FatalError& e) {
                p.fatal = e.text;
            }
        });
    });
    return p;
}

}  // namespace

// The engine's arrays are bounded together: a script that asks for more than can be held ends
// with "plus de memoire", naming its line, what it asked and the limit, however small each array
// is; scripts whose memory follows what they use (small spheres, one spline file named by many
// numbers) fit in little.
TEST(MemoryBound, ScriptsAgainstTheLimit) {
    TempDir dir;
    std::string keys;
    for (int i = 0; i < 20000; i++) keys += std::to_string(i) + ":1:2:3:4:5:6:\n";
    WriteFile("data/path.spl", keys);
    const long long mb = 1 << 20;
    struct Case {
        const char* what;
        std::string script;
        long long room;
        const char* fatal;   // the start of the fatal's text, or none
        const char* where;   // what the message says of the place
    } cases[] = {
        {"surfaces past the limit", Surfaces(5, 2048), 60 * mb, "wSurface32 : plus de memoire (16.0 MB asked with ",
         "line 5, object Surface32 s3"},
        {"surfaces within it", Surfaces(3, 2048), 60 * mb, nullptr, nullptr},
        {"300 small spheres", Spheres(300), 8 * mb, nullptr, nullptr},
        {"one spline file named by 50 numbers", Splines(50), 2 * mb, nullptr, nullptr},
        {"a spline file past the limit", Splines(1), mb, "wSplineBezier : plus de memoire (", "object Number n0"},
        // the script's own objects, lists and texts, counted from the heap they take
        {"20,000 numbers past the limit", Numbers(20000), 4 * mb, "wDemoScript : plus de memoire (", "\n  line: [time(0)"},
        {"1,000 numbers within it", Numbers(1000), 4 * mb, nullptr, nullptr},
    };
    for (const Case& c : cases) {
#ifdef QUENMARA_ADDRESS_SANITIZER
        if (c.fatal && std::string(c.fatal).rfind("wDemoScript", 0) == 0) continue;   // its allocator is not the heap's
#endif
        const Played p = PlayWithin(c.script, c.room);
        if (!c.fatal) {
            EXPECT_EQ(p.fatal, "") << c.what;
            continue;
        }
        EXPECT_EQ(p.fatal.rfind(c.fatal, 0), 0u) << c.what << ": " << p.fatal;
        EXPECT_NE(p.fatal.find("that can be held in all"), std::string::npos) << c.what << ": " << p.fatal;
        EXPECT_NE(p.err.find(c.where), std::string::npos) << c.what << ": " << p.err;
    }
}
