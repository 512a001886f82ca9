// The declarations suggested for the demo's timeline, one part each, played with the build's
// packed data: they load, draw and leave a picture per effect in <build>/fx/ to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gfx/fx_fixtures.h"
#include "support/shots.h"
#include "utils/crand.h"
#include "utils/datafile.h"
#include "script_fixture.h"

namespace {
// One picture per entry: shot is the name SaveShot writes the frame under, decls the declarations
// placed after the part's header line.
struct Showcase {
    const char* shot;
    const char* decls;
};

// Every declaration spans time(0) to time(99), so each effect stays active through all the frames
// the test plays.
const Showcase kShowcases[] = {
    {"show_tunnel",
     "[time(0)|time(99)] Surface32 tuntex { val=file(|gfx\\tex256.tga)}\n"
     "[time(0)|time(99)] Tunnel tun { Texture=tuntex, TailleGrid=8, Fov=equ(t 0.7 * sin 40 * 150 +), "
     "anglex=equ(t 0.9 * sin 6 *), angley=equ(t 0.6 * cos 6 *), anglez=equ(t 10 *), translationz=equ(t 400 *)}\n"},
    {"show_voxel",
     "[time(0)|time(99)] Voxel vox { mapcoul=file(|gfx\\voxel\\voxcoul.tga), maphaut=file(|gfx\\voxel\\voxhaut.tga), "
     "mapsky=file(|gfx\\voxel\\voxsky.tga), hauteur=equ(t 0.5 * sin 20 * 270 + 65536 *), hauteursky=400, "
     "posx=equ(t 0.15 * cos 200 * 256 + 65536 *), posy=equ(t 0.15 * sin 200 * 256 + 65536 *), angle=0, fov=0.6, "
     "fog=rgb(0;0;0)}\n"},
    {"show_filament",
     "[time(0)|time(99)] Surface32 fil { val=taille(512;24), setcolor=1}\n"
     "[time(0)|time(99)] Line fil1 { dest=fil, X1=0, Y1=2, X2=512, Y2=22, Color=rgb(12;16;40), Mode=4}\n"
     "[time(0)|time(99)] Line fil2 { dest=fil, X1=0, Y1=7, X2=512, Y2=17, Color=rgb(20;50;80), Mode=4}\n"
     "[time(0)|time(99)] Line fil3 { dest=fil, X1=0, Y1=10, X2=512, Y2=14, Color=rgb(60;90;110), Mode=4}\n"
     "[time(0)|time(99)] setcolor filcls { color=rgb(0;0;0)}\n"
     "[time(0)|time(99)] Filament fila { Filament=fil}\n"},
    {"show_fountain",
     "[time(0)|time(99)] Surface32 spark { val=taille(12;12), setcolor=1}\n"
     "[time(0)|time(99)] designa sparkd { dest=spark, Dir=0, X=6, Y=6, nb=1, Taille=0, Rayon=6, "
     "color=rgb(40;24;8)}\n"
     "[time(0)|time(99)] setcolor fontcls { color=rgb(0;0;0)}\n"
     "[time(0)|time(99)] ParticulesFontaine font { image=spark, posx=equ(t 0.8 * sin 150 * 250 +), posy=40, "
     "posz=200, velx=equ(t 1.3 * cos 2 *), vely=5, velz=equ(3 neg), duree=1.5, nbpart=500, fric=1, mas=0.05, "
     "Elas=0.7, flux=8}\n"},
    {"show_tortue",
     "[time(0)|time(99)] Surface32 tsp { val=taille(16;16), setcolor=1}\n"
     "[time(0)|time(99)] designa tspd { dest=tsp, Dir=0, X=8, Y=8, nb=1, Taille=0, Rayon=7, color=rgb(30;80;140)}\n"
     "[time(0)|time(99)] setcolor tcls { color=rgb(0;0;0)}\n"
     "[time(0)|time(99)] Tortue tor { x=248, y=120, zoom=equ(t 0.5 * sin 0.2 * 1 +), wnb=5, PrecFact=0.55, "
     "Prec2Fact=0.45, rec=3, src=tsp}\n"},
    {"show_bouboule",
     "[time(0)|time(99)] setcolor bcls { color=rgb(0;0;0)}\n"
     "[time(0)|time(99)] Surface8 bacc { val=taille(512;256)}\n"
     "[time(0)|time(99)] bouboule bou { src=bacc, x=90, y=10, r=100, c1=rgb(255;200;80), c2=rgb(80;120;255), "
     "nbboule=12}\n"},
};
}  // namespace

TEST(EngineEffectsShowcase, SuggestedDeclarationsDrawWithTheBundledData) {
    const std::string packed = std::string(QUENMARA_BINARY_DIR) + "/stage/data.wdt";
    // Without staged data the test is skipped, not failed.
    if (!std::filesystem::exists(packed)) GTEST_SKIP() << "no staged data: " << packed;
    datafile.Init(packed.c_str());
    for (const Showcase& s : kShowcases) {
        // Reset for each showcase, so the random draws of each effect start from the same state
        // whatever its place in the table.
        CRandReset();
        ScriptFixture f;
        // Black before loading, so the non-black count below counts only what the declarations
        // drew.
        f.frame.SetColor(wRGB(0, 0, 0, 0));
        // ASSERT ends the whole test on a failed load, so the later showcases are neither drawn
        // nor saved.
        ASSERT_TRUE(f.Load(std::string("partie(time(0))\n") + s.decls)) << s.shot;
        // 100 frames 1/25 s apart, at clocks 0.1, 0.14, and so on up to 0.1 + 99 × 0.04 = 4.06 s.
        for (int k = 0; k < 100; k++) f.Frame(0.1f + k * 0.04f);
        // By its last frame the effect must light more than 3000 pixels.
        EXPECT_GT(fx::CountNonBlack(f.frame), 3000) << s.shot;
        SaveShot(f.frame, s.shot);
    }
    // Points the global datafile away from the packed file again, so that file does not carry over
    // to tests run after this one.
    datafile.Init("none.wdt");
}
