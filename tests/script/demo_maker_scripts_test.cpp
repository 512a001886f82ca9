// Scripts as a demo maker writes them, with the inputs that used to end or spoil them: a
// 512x256 picture on the grid effects and the tunnel, small pictures and window views as
// textures, and blurs with huge radii.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gfx/fx_fixtures.h"
#include "support/temp_dir.h"
#include "effect_fixture.h"

namespace {
// One part of declarations played in a scratch folder that holds the pictures they name:
//   tex.tga   the 256x256 bricks;
//   wide.tga  512x256 whose first 65536 pixels, row after row, are the bricks' (so read with
//             rows 256 pixels apart it is the brick texture) and whose other half is white;
//   small.tga 128x128 green; frame.tga 600x400, red around a green rectangle (10, 20)-(300, 220).
struct DemoScript {
    TempDir dir;
    ScriptFixture f;
    explicit DemoScript(const std::string& decls) {
        wSurface32 bricks = fx::BrickTexture();
        bricks.SaveTga("tex.tga");
        wSurface32 wide(512, 256);
        for (int k = 0; k < 512 * 256; k++) wide.bits[k] = k < 65536 ? bricks.bits[k] : wRGB(255, 255, 255);
        wide.SaveTga("wide.tga");
        wSurface32 small(128, 128);
        for (int y = 0; y < 128; y++)
            for (int x = 0; x < 128; x++) small.Row(y)[x] = wRGB(0, uint8_t(90 + (x ^ y) % 160), 0);
        small.SaveTga("small.tga");
        wSurface32 frame(600, 400);
        for (int y = 0; y < 400; y++)
            for (int x = 0; x < 600; x++) {
                bool in = x >= 10 && x < 300 && y >= 20 && y < 220;
                frame.Row(y)[x] = in ? wRGB(0, uint8_t(60 + (x * 3 + y) % 190), 0) : wRGB(255, 0, 0);
            }
        frame.SaveTga("frame.tga");
        EXPECT_TRUE(f.Load("partie(time(0))\n" + decls));
    }
};

int Lit(const wSurface32& s) { return fx::CountNonBlack(s); }
}  // namespace

TEST(DemoScripts, WidePictureOnTheGridEffectsAndTheTunnelIsReadWithRows256Apart) {
    // The same timeline on the brick texture and on the 512x256 picture that holds it: the
    // grid effects and the tunnel read the picture as 256x256 with rows 256 pixels apart, so
    // every frame is the same.
    auto timeline = [](const char* picture) {
        return std::string("[time(0)|time(99)] Surface32 pic { val=file(") + picture + ")}\n" +
               "[time(0)|time(99)] Grille tw { val=twirl, Phase=equ(t 20 *)}\n"
               "[time(0)|time(2)] EffetGrille fond { Texture=pic, Grille=tw}\n"
               "[time(2)|time(4)] GrSpe spe { Texture=pic}\n"
               "[time(4)|time(6)] Tunnel tun { Texture=pic, TailleGrid=16, Fov=96, anglex=0, angley=0, "
               "anglez=equ(t 10 *), translationz=equ(t 300 *)}\n";
    };
    // Played one after the other, each frame kept.
    const float times[] = {0.1f, 1.0f, 1.5f, 2.5f, 3.0f, 4.5f, 5.0f};
    auto play = [&](const char* picture) {
        DemoScript s(timeline(picture));
        std::vector<wSurface32> frames;
        for (float t : times) {
            s.f.Frame(t);
            frames.emplace_back(512, 256);
            frames.back().Copy(s.f.frame, 0, 0);
        }
        return frames;
    };
    std::vector<wSurface32> bricks = play("tex.tga"), wide = play("wide.tga");
    for (size_t k = 0; k < bricks.size(); k++) {
        EXPECT_TRUE(SamePixels(bricks[k], wide[k])) << times[k];
        if (k > 0) {
            EXPECT_GT(Lit(wide[k]), 100000) << times[k];
        }
    }
}

TEST(DemoScripts, SmallPicturesAndWindowViewsAsTexturesPlayInsideTheirPixels) {
    // Textures under 256x256 and a window of a larger picture, on a grid effect and on the
    // tunnel with both cell sizes: no fatal error, frames drawn, and never a red pixel, which
    // only a read outside the green texture could bring.
    DemoScript s("[time(0)|time(99)] Surface32 small { val=file(small.tga)}\n"
                 "[time(0)|time(99)] Surface32 frame { val=file(frame.tga)}\n"
                 "[time(0)|time(99)] Surface32 win { val=window, mere=frame, x1=10, y1=20, x2=300, y2=220}\n"
                 "[time(0)|time(99)] Grille tw { val=twirl, Phase=equ(t 20 *)}\n"
                 "[time(0)|time(1)] EffetGrille g1 { Texture=small, Grille=tw}\n"
                 "[time(1)|time(2)] EffetGrille g2 { Texture=win, Grille=tw}\n"
                 "[time(2)|time(3)] Tunnel t1 { Texture=small, TailleGrid=8, Fov=96, anglex=0, angley=0, "
                 "anglez=equ(t 10 *), translationz=equ(t 300 *)}\n"
                 "[time(3)|time(4)] Tunnel t2 { Texture=win, TailleGrid=16, Fov=96, anglex=0, angley=0, "
                 "anglez=equ(t 10 *), translationz=equ(t 300 *)}\n"
                 "[time(4)|time(5)] Tunnel t3 { Texture=win, TailleGrid=8, Fov=96, anglex=0, angley=0, "
                 "anglez=equ(t 10 *), translationz=equ(t 300 *)}\n");
    for (float t : {0.1f, 0.5f, 1.5f, 2.5f, 3.5f, 4.5f}) {
        s.f.Frame(t);
        if (t < 0.3f) continue;
        EXPECT_GT(Lit(s.f.frame), 60000) << t;
        for (int y = 0; y < 256; y++)
            for (int x = 0; x < 512; x++) ASSERT_EQ(s.f.frame.Row(y)[x].r, 0) << t << " at " << x << "," << y;
    }
}

TEST(DemoScripts, BlurAndLayerBlurPlayWithAnyPositiveRadius) {
    // A positive radius never ends the program: huge and infinite ones blur with the largest int
    // radius, and each frame is what the blur draws when called with that radius.
    struct Case { const char* radius; int n; } cases[] = {
        {"1", 1}, {"65535", 65535}, {"65536", 65536}, {"1e6", 1000000}, {"1e30", INT_MAX},
        {"equ(1 0 /)", INT_MAX},
    };
    const wPixel32 colour = wRGB(20, 10, 40, 0);
    for (const Case& c : cases)
        for (bool layer : {false, true}) {
            std::string decl = layer ? std::string("Layer e { Mode=8, NbPoint=") + c.radius +
                                           ", SpriteColor=rgb(20;10;40), x=5, y=3, Source=src}"
                                     : std::string("Blur e { Mvt=0;0, Etirement=") + c.radius +
                                           ", Source=src, Couleur=rgb(20;10;40)}";
            DemoScript s("[time(0)|time(99)] Surface32 src { val=file(frame.tga)}\n[time(0)|time(99)] " + decl + "\n");
            for (float t : {0.1f, 0.2f, 0.3f}) s.f.Frame(t);
            wSurface32 src;
            src.loadtga("frame.tga");
            wSurface32 want(512, 256);
            want.blurh(&src, layer ? 5 : 0, layer ? 3 : 0, c.n, colour);
            EXPECT_TRUE(SamePixels(s.f.frame, want)) << c.radius << (layer ? " layer" : " blur");
            EXPECT_GT(Lit(s.f.frame), 100000) << c.radius;
        }
}
