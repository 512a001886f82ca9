#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../fuzz/harness/script_builder.h"

// A seed of the structured script fuzzer stands for one script in every build: the corpus was
// found by one compiler and is replayed by the other, so the builder takes its bytes in an order
// the language fixes. Each row is a seed and the script the fuzz build (clang) made of it; every
// row takes bytes through a construct whose parts come from several choices.
TEST(FuzzScriptBuilder, ASeedBuildsTheSameScriptInEveryBuild) {
    const std::string kPart = "partie(time(0))\n";
    const struct {
        std::vector<uint8_t> seed;
        std::string objects;   // the script's object lines
        std::string spline;   // the text of its one spline file, if any
    } cases[] = {
        {{}, "[time(0)|time(100)] GrSpe o0 { Texture=file(|gfx\\tex256.tga)}", ""},
        // a formula's keyword and body, a formula's two operands, a function's operand
        {{0x00, 0x00, 0x00, 0x00, 0xfa, 0x00, 0x99, 0xc2},
         "[time(0)|time(100)] Line o0 { X1=equ(t), Y1=1, X2=1, Y2=1, Color=rgb(1;1;1), Mode=1}", ""},
        {{0x41, 0x55, 0x3c, 0x08, 0x79, 0x1e, 0x7b, 0x3e, 0xee},
         "[time(0)|time(100)] Mvt o0 { rx=equ(t t +), ry=1, rz=1, tx=1, ty=1, tz=1, sx=1, sy=1, sz=1}", ""},
        {{0x8a, 0xc8, 0x90, 0xf3, 0x96, 0x24, 0x17, 0xbe, 0x50, 0xca},
         "[time(0)|time(100)] Mvt o0 { rx=equ(t sin), ry=1, rz=1, tx=1, ty=1, tz=1, sx=1, sy=1, sz=1}\n"
         "[time(0)|time(100)] Object3d o1 { Mvt=o0, type=Null}",
         ""},
        // a size's width and height, a colour's and a 3D number's components, a position event
        {{0x62, 0x9b, 0xa0, 0x66, 0x21, 0xcd, 0x0c, 0x54}, "[time(0)|time(100)] Surface32 o0 { val=taille(256;256)}", ""},
        {{0xf9, 0x45, 0xdb, 0x01, 0x5b, 0x72, 0x4b}, "[time(0)|time(100)] Color o0 { val=rgb(256;0;0)}", ""},
        {{0x6a, 0xfe, 0x70, 0xe7, 0xaa, 0xe6, 0xda}, "[time(0)|time(100)] Number3d o0 { val=3;0;0}", ""},
        {{0xb7, 0xc2, 0x5f, 0x03, 0x94, 0xca, 0xb9, 0x3a}, "[time(0)|time(100)] Event o0 { val=posrow(100;5)}", ""},
        // an object's start and end events and its keyword
        {{0x21, 0xd3, 0x22, 0x01, 0x78, 0xdd, 0xce, 0x6d, 0x8c, 0x43, 0x4d},
         "[time(1)|time(100)] Event o0 { val=posrow(0;0)}", ""},
        // a spline's keyword and file
        {{0xbb, 0x73, 0xc1, 0x57, 0xe3, 0x91, 0x24, 0x0d}, "[time(0)|time(100)] Number o0 { val=bezierx(dir/s0.spl)}",
         "1.000000:0:0:0:0:0:0:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects);
        const BuiltScript s = BuildScript(c.seed.data(), c.seed.size(), "dir");
        EXPECT_EQ(s.text, kPart + c.objects + "\n");
        EXPECT_EQ(s.files.size(), c.spline.empty() ? 0u : 1u);
        if (s.files.size() == 1) {
            EXPECT_EQ(s.files[0].text, c.spline);
        }
    }
}
