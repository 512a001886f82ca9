// The script effects that drive the 2D engines: each keyword builds its class, looks its
// parameters up in a fixed order, and draws exactly what its engine draws when called directly
// with the arguments the effect is meant to pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "demo/win/mainwnd.h"
#include "gfx/effettortue.h"
#include "gfx/filament.h"
#include "gfx/fx_fixtures.h"
#include "gfx/turtle_reference.h"
#include "gfx/particules.h"
#include "gfx/tunnel.h"
#include "script/wcolorobj.h"
#include "script/weffectbouboule.h"
#include "script/weffectfilament.h"
#include "script/weffectfontaine.h"
#include "script/weffecttortue.h"
#include "script/weffecttunnel.h"
#include "script/weffectvoxel.h"
#include "script/wnumberobject.h"
#include "support/scoped_value.h"
#include "support/shots.h"
#include "support/surfaces.h"
#include "support/temp_dir.h"
#include "utils/crand.h"
#include "utils/ftoi.h"
#include "utils/wbudgets.h"
#include "voxel/wvoxel.h"
#include "effect_fixture.h"

namespace {
// One part holding the declarations, loaded in a scratch folder that holds the images they
// name: tex.tga (256x256), fil.tga (512x40 strand), tube.tga (512x64), dot.tga (12x12 glow),
// star.tga (24x24 glow) and, on request, the demo's voxel maps under gen\gfx\voxel\.
struct EngineScript {
    // Declared before f, so the folder exists before the script loads and outlives the fixture,
    // since members are destroyed in reverse order.
    TempDir dir;
    ScriptFixture f;
    // The object named "e" in the first part, or null; a script that names its effect otherwise,
    // as KeywordsBuildTheirClasses does, gets a Frame that always returns false.
    wDemoObject* effect = nullptr;
    // Part clock of the next frame: 0.1 s, then 0.14, 0.18 and so on.
    float clock = 0.1f;

    // The images are written before Load because the declarations name them through file();
    // CRandReset comes right before Load so random values drawn while loading start from the reset
    // state, which the tests replaying an engine directly rely on.
    explicit EngineScript(const std::string& decls, bool voxelMaps = false) {
        fx::BrickTexture().SaveTga("tex.tga");
        fx::FilamentImage(512, 40).SaveTga("fil.tga");
        fx::TubeImage(512, 64).SaveTga("tube.tga");
        fx::GlowSprite(12).SaveTga("dot.tga");
        fx::GlowSprite(24).SaveTga("star.tga");
        if (voxelMaps) {
            std::string cmd = std::string(QUENMARA_BINARY_DIR) + "/assetgen gen > /dev/null";
            // EXPECT, not ASSERT: a failing generator is reported and the constructor still goes
            // on to load.
            EXPECT_EQ(std::system(cmd.c_str()), 0);
        }
        f.frame.SetColor(wRGB(0, 0, 0, 0));
        CRandReset();
        EXPECT_TRUE(f.Load("partie(time(0))\n" + decls));
        effect = FindObject(f.Parts()[0], "e");
    }
    // One frame 1/25 s after the last; true once the effect has run in it.
    bool Frame() {
        f.Frame(clock);
        clock += 0.04f;
        // In the tests below the first call returns false (12 calls give 11 runs, 10 give 9), so
        // replays count only the frames that return true.
        return effect && effect->actif;
    }
    // The effect's own time number; needs a non-null effect.
    float T() const { return effect->time->value; }
    wDemoPartie* Part() { return f.Parts()[0]; }
};

// Reads by the same relative names EngineScript saved under; the load's result is not checked.
wSurface32 Image(const char* name) {
    wSurface32 s;
    s.loadtga(name);
    return s;
}

// Prefix making a declaration live from time 0 to time 99, longer than any test here plays.
const char* kOn = "[time(0)|time(99)] ";
}  // namespace

// Keywords match whatever their case, and "filamentX" with its trailing letter still builds the
// filament class; Tortue takes a 32-bit surface as src and bouboule an 8-bit one.
TEST(EngineEffects, KeywordsBuildTheirClasses) {
    EngineScript s(std::string(kOn) + "Surface32 tex { val=file(tex.tga)}\n" + kOn +
                   "Surface8 acc { val=taille(512;256)}\n" + kOn +
                   "TUNNEL tu { Texture=tex, TailleGrid=16, Fov=128, anglex=0, angley=0, anglez=0, translationz=0}\n" +
                   kOn + "filamentX fi { Filament=file(fil.tga)}\n" + kOn +
                   "particulesfontaine pf { posx=1, posy=1, posz=1, velx=0, vely=0, velz=0, duree=1, nbpart=4, "
                   "fric=1, mas=1, Elas=1, flux=1}\n" +
                   kOn + "Tortue to { x=1, y=1, zoom=1, wnb=2, PrecFact=1, Prec2Fact=1, rec=1, src=tex}\n" + kOn +
                   "BOUBOULE bo { src=acc, r=8, c1=rgb(1;2;3), c2=rgb(4;5;6), nbboule=2}\n");
    wDemoPartie* p = s.Part();
    EXPECT_NE(dynamic_cast<wDemoEffectTunnel*>(FindObject(p, "tu")), nullptr);
    EXPECT_NE(dynamic_cast<wDemoEffectFilament*>(FindObject(p, "fi")), nullptr);
    EXPECT_NE(dynamic_cast<wDemoEffectParticulesFontaine*>(FindObject(p, "pf")), nullptr);
    EXPECT_NE(dynamic_cast<wDemoEffectTortue*>(FindObject(p, "to")), nullptr);
    EXPECT_NE(dynamic_cast<wDemoEffectBouboule*>(FindObject(p, "bo")), nullptr);
    for (const char* n : {"tu", "fi", "pf", "to", "bo"}) {
        // Each effect finishes initialising during the load itself.
        EXPECT_TRUE(FindObject(p, n)->initialised) << n;
        EXPECT_EQ(p->FindParam(n), nullptr) << n;   // effects are not values
    }
    // No effect here is named "e", so these frames only show that running all five together goes
    // through; Frame's result is not used.
    for (int k = 0; k < 4; k++) s.Frame();
}

// Created values go to the head of the part, so the part lists them in the reverse order of the
// lookups; that order decides which number draws which random value.
TEST(EngineEffects, LookupOrder) {
    struct Case {
        std::string decl;
        std::vector<std::string> created;   // head of the part, first to last
    } cases[] = {
        {"Tunnel e { Texture=file(tex.tga), TailleGrid=8, Fov=1, anglex=2, angley=3, anglez=4, translationz=5}",
         {"etranslationz", "eanglez", "eangley", "eanglex", "eFov", "eTailleGrid", "eTexture"}},
        {"Filament e { Filament=file(fil.tga), barre=file(tube.tga)}", {"eFilament", "ebarre"}},
        {"ParticulesFontaine e { flux=1, Elas=1, mas=1, fric=1, nbpart=2, duree=1, velz=0, vely=0, velx=0, "
         "posz=1, posy=1, posx=1, image=file(dot.tga)}",
         {"eflux", "eElas", "emas", "efric", "enbpart", "eduree", "evelz", "evely", "evelx", "eposz", "eposy",
          "eposx", "eimage"}},
        {"Tortue e { src=file(dot.tga), rec=1, Prec2Fact=1, PrecFact=1, wnb=1, zoom=1, y=1, x=1}",
         {"esrc", "erec", "ePrec2Fact", "ePrecFact", "ewnb", "ezoom", "ey", "ex"}},
        {"bouboule e { nbboule=1, c2=rgb(1;1;1), c1=rgb(2;2;2), r=4, y=1, x=1, src=taille(8;8)}",
         {"enbboule", "ec2", "ec1", "er", "ey", "ex", "esrc"}},
    };
    for (const Case& c : cases) {
        // Worked case: the tunnel looks up Texture first, so eTexture sits last among the created
        // names and etranslationz, looked up last, sits at the head. The fountain and Tortue lines
        // list their parameters in reverse, and the expected names still follow the lookups, not
        // the text.
        EngineScript s(kOn + c.decl + "\n");
        // After them: the built-ins "t" and "default", then the effect.
        std::vector<std::string> names = ScriptFixture::Names(s.Part());
        // A size mismatch means the effect created more or fewer values than listed, which would
        // make the comparison below meaningless.
        ASSERT_EQ(names.size(), c.created.size() + 3) << c.decl;
        // Keeps only the head of the list, where the created values sit.
        names.resize(c.created.size());
        EXPECT_EQ(names, c.created) << c.decl;
    }
}

// Each case leaves out one parameter or gives a wrong one; the error's text names the parameter,
// or the offending value text, and its caption the kind of fault.
TEST(EngineEffects, MissingOrWrongParametersAreFatal) {
    struct Case {
        std::string decl, text, caption;
    } cases[] = {
        {"Tunnel e { Texture=file(tex.tga), TailleGrid=8, anglex=0, angley=0, anglez=0, translationz=0}", "Fov",
         "Le paramètre manque"},
        {"Filament e { barre=file(tube.tga)}", "Filament", "Le paramètre manque"},
        {"Voxel e { mapcoul=taille(512;512), maphaut=taille(512;512), mapsky=taille(512;512), hauteur=0, "
         "hauteursky=9, posx=0, posy=0, angle=0, fov=1}",
         "fog", "Le paramètre manque"},
        {"ParticulesFontaine e { posx=1, posy=1, posz=1, velx=0, vely=0, velz=0, duree=1, nbpart=2, fric=1, mas=1, "
         "Elas=1}",
         "flux", "Le paramètre manque"},
        {"Tortue e { x=1, y=1, zoom=1, wnb=1, PrecFact=1, Prec2Fact=1, rec=1}", "src", "Le paramètre manque"},
        {"bouboule e { src=taille(8;8), r=4, c1=rgb(1;1;1), nbboule=1}", "c2", "Le paramètre manque"},
        // The balls sum into an 8-bit field: a 32-bit surface is the wrong kind.
        {"bouboule e { src=default, r=4, c1=rgb(1;1;1), c2=rgb(1;1;1), nbboule=1}", "default",
         "L'objet n'est pas du bon type"},
        // A map of the wrong size is named by its value text, whichever file it is.
        {"Voxel e { mapcoul=taille(512;512), maphaut=taille(512;512), mapsky=file(tex.tga), hauteur=0, "
         "hauteursky=9, posx=0, posy=0, angle=0, fov=1, fog=rgb(0;0;0)}",
         "file(tex.tga)", "Carte Voxel != 512x512"},
        {"Voxel e { mapcoul=taille(512;512), maphaut=taille(512;511), mapsky=taille(512;512), hauteur=0, "
         "hauteursky=9, posx=0, posy=0, angle=0, fov=1, fog=rgb(0;0;0)}",
         "taille(512;511)", "Carte Voxel != 512x512"},
    };
    for (const Case& c : cases) {
        // The script is built inside the lambda so FatalOf sees the error raised while it loads;
        // the script is gone once the lambda returns.
        FatalError e = FatalOf([&] { EngineScript s(kOn + c.decl + "\n"); });
        EXPECT_EQ(e.text, c.text) << c.decl;
        EXPECT_EQ(e.caption, c.caption) << c.decl;
    }
}

TEST(EngineEffects, TunnelPassesScaledFovAndAnglesAndFixesItsCellsAtLoad) {
    EngineScript s(std::string(kOn) +
                   "Tunnel e { Texture=file(tex.tga), TailleGrid=8, Fov=equ(t 40 * 100 +), anglex=equ(t 3 *), "
                   "angley=2, anglez=equ(t 12 *), translationz=equ(t 300 *)}\n");
    auto* e = static_cast<wDemoEffectTunnel*>(s.effect);
    EXPECT_EQ(e->tunnel.Grille->deca, 3);
    wSurface32 tex = Image("tex.tga"), ref = Black(512, 256);
    wTunnel direct;
    // Same texture and cell size 8, drawing into its own black 512x256 frame; after each run both
    // frames must match pixel for pixel.
    direct.Init(&tex, 8);
    int ran = 0;
    for (int k = 0; k < 12; k++) {
        if (!s.Frame()) continue;
        ran++;
        // Worked example: at t = 1 Fov is 1 × 40 + 100 = 140 and the engine receives 140 / 128 =
        // 1.09375; angley goes in as the constant 2 and the first float as 0.
        direct.Run(&ref, 0.0f, float(double(e->Fov->value) / 128.0), e->anglex->value, 2.0f, e->anglez->value,
                   e->translationz->value);
        ASSERT_TRUE(SamePixels(s.f.frame, ref)) << k;
    }
    EXPECT_EQ(ran, 11);
    // Exact equality with t × 40 + 100 computed in double and converted once to float.
    EXPECT_EQ(e->Fov->value, float(double(s.T()) * 40.0 + 100.0));
    EXPECT_GT(fx::CountNonBlack(s.f.frame), 100000);
    SaveShot(s.f.frame, "script_tunnel");

    // The cell size is the number's value at load, without a run: a mouse number has none yet.
    mouse.x = 8;
    struct {
        const char* taille;
        int deca;
    } sizes[] = {{"8", 3}, {"8.9", 3}, {"16", 4}, {"9", 4}, {"264", 4}, {"0", 4}, {"mousex", 4}};
    // mouse.x is 8 here, so a mousex read after a run would match the "8" case and give 3; its 4
    // shows the size is taken before any run. Only values truncating to 8 give 3, while 16, 9, 264
    // and 0 all give 4.
    for (auto c : sizes) {
        EngineScript t(std::string(kOn) + "Tunnel e { Texture=file(tex.tga), TailleGrid=" + c.taille +
                       ", Fov=128, anglex=0, angley=0, anglez=0, translationz=0}\n");
        EXPECT_EQ(static_cast<wDemoEffectTunnel*>(t.effect)->tunnel.Grille->deca, c.deca) << c.taille;
    }
    // Restores the global mouse position for later tests.
    mouse.x = 0;
}

// Postfix trace: posx = (cos(0.8 t) × 200 + 256) × 65536, so at t = 0 it is 456 × 65536; hauteur
// is the constant 170 × 65536.
TEST(EngineEffects, VoxelFliesOverTheMapsWithTruncatedPositions) {
    EngineScript s(std::string(kOn) + "Surface32 coul { val=file(gen\\gfx\\voxel\\voxcoul.tga)}\n" + kOn +
                       "Voxel e { mapcoul=coul, maphaut=file(gen\\gfx\\voxel\\voxhaut.tga), "
                       "mapsky=file(gen\\gfx\\voxel\\voxsky.tga), hauteur=equ(170 65536 *), hauteursky=400, "
                       "posx=equ(t 0.8 * cos 200 * 256 + 65536 *), posy=equ(t 0.8 * sin 200 * 256 + 65536 *), "
                       "angle=3, fov=0.55, fog=rgb(9;9;9)}\n",
                   true);
    auto* e = static_cast<wDemoEffectVoxel*>(s.effect);
    wSurface32 coul = Image("gen/gfx/voxel/voxcoul.tga"), haut = Image("gen/gfx/voxel/voxhaut.tga"),
               sky = Image("gen/gfx/voxel/voxsky.tga"), ref = Black(512, 256);
    auto direct = std::make_unique<wVoxel>();
    wPixel32 fog = wRGB(9, 9, 9, 0);
    // The direct engine takes the maps as colour, sky, height, unlike the declaration's mapcoul,
    // maphaut, mapsky order, then hauteursky 400 and the fog colour with alpha 0.
    direct->Init(coul, sky, haut, 400, fog);
    int ran = 0;
    for (int k = 0; k < 12; k++) {
        if (!s.Frame()) continue;
        ran++;
        // Height and positions are truncated with FtoI before the call; angle and fov go in as
        // their constant values 3 and 0.55.
        direct->Run(&ref, FtoI(e->hauteur->value), FtoI(e->posx->value), FtoI(e->posy->value), 3.0f, 0.55f);
        ASSERT_TRUE(SamePixels(s.f.frame, ref)) << k;
        // The engine's camera holds the same truncated posx that was passed, not the float.
        EXPECT_EQ(e->voxel->CameraX(), FtoI(e->posx->value));
    }
    EXPECT_EQ(ran, 11);
    // At least half of the 512x256 frame is lit by the last run.
    EXPECT_GT(fx::CountNonBlack(s.f.frame), 512 * 128);
    SaveShot(s.f.frame, "script_voxel");
}

TEST(EngineEffects, FilamentWithAndWithoutTube) {
    for (bool tube : {false, true}) {
        // The tube variant adds barre before Filament; the strand image is required, the tube
        // optional.
        EngineScript s(std::string(kOn) + "Number tt { val=equ(t 2 *)}\n" + kOn + "Filament e { " +
                       (tube ? "barre=file(tube.tga), " : "") + "Filament=file(fil.tga), time=tt}\n");
        auto* e = static_cast<wDemoEffectFilament*>(s.effect);
        // barre stays null unless the declaration gives one.
        EXPECT_EQ(e->barre != nullptr, tube);
        wSurface32 fil = Image("fil.tga"), tb = Image("tube.tga"), ref = Black(512, 256);
        int ran = 0;
        for (int k = 0; k < 10; k++) {
            if (!s.Frame()) continue;
            ran++;
            // The effect's time is its own "time" number, here twice the part clock.
            if (tube)
                wFilament().Run(&ref, &tb, &fil, e->time->value);
            else
                wFilament().Run(&ref, &fil, e->time->value);
            // With a tube, Run took the tube image before the strand image; either way the frames
            // must match after each run.
            ASSERT_TRUE(SamePixels(s.f.frame, ref)) << k;
        }
        EXPECT_EQ(ran, 9);
        EXPECT_GT(fx::CountNonBlack(s.f.frame), 5000);
        SaveShot(s.f.frame, tube ? "script_filament_tube" : "script_filament");
    }
}

namespace {
// The arguments a fountain's Run received in one frame.
struct FountainCall {
    // pos and vel are read from the effect's numbers after the frame ran, time is the effect's
    // time, and flux is truncated with FtoI.
    vector pos, vel;
    float time;
    int flux;
};
// Postfix trace at t = 0: posx = sin 0 × 150 + 250 = 250, posz = 200 - 0 × 30 = 200, velx = cos 0
// × 2 = 2, velz = -3; nbpart reads the mouse, so the pool size is whatever mouse.x holds at load.
const char* kFountain =
    "ParticulesFontaine e { image=file(dot.tga), posx=equ(t 2 * sin 150 * 250 +), posy=30, posz=equ(200 t 30 * -), "
    "velx=equ(t 3 * cos 2 *), vely=4, velz=equ(3 neg), duree=1.6, nbpart=mousex, fric=1, mas=0.02, Elas=0.8, "
    "flux=12}\n";
}  // namespace

TEST(EngineEffects, FountainRunsItsSourceNumbersAndKeepsItsPool) {
    // 400 particles, set before the load since nbpart=mousex is read then.
    mouse.x = 400;
    EngineScript s(std::string(kOn) + kFountain);
    auto* e = static_cast<wDemoEffectParticulesFontaine*>(s.effect);
    mouse.x = 5;   // the pool was sized at load
    EXPECT_EQ(e->fontaine->NbParticules, 400);
    std::vector<FountainCall> calls;
    for (int k = 0; k < 40; k++)
        if (s.Frame())
            calls.push_back({vector(e->posx->value, e->posy->value, e->posz->value),
                             vector(e->velx->value, e->vely->value, e->velz->value), s.T(),
                             FtoI(e->flux->value)});
    // Still 400 after 40 frames with mouse.x at 5: the pool is not resized.
    EXPECT_EQ(e->fontaine->NbParticules, 400);
    // 40 calls minus the first frame, which does not run.
    ASSERT_EQ(calls.size(), 39u);
    EXPECT_EQ(calls.back().vel.z, -3.0f);
    // The next random value after the script's frames; the direct replay must leave the sequence
    // at the same point.
    const int next = CRand();

    // The same fountain driven directly: same pixels and the same random draws.
    CRandReset();
    wSurface32 dot = Image("dot.tga"), ref = Black(512, 256);
    wParticulesFontaine direct;
    // The Init values are the source numbers at t = 0 (250, 30, 200 and 2, 4, -3) with fric 1, mas
    // 0.02 and Elas 0.8, in the order pool size, duree, position, velocity, image, fric, mas,
    // Elas.
    direct.Init(400, 1.6f, vector(250, 30, 200), vector(2, 4, -3), &dot, 1, 0.02f, 0.8f);
    // Run takes velocity last, after time and flux.
    for (FountainCall& c : calls) direct.Run(ref, c.pos, c.time, c.flux, c.vel);
    EXPECT_TRUE(SamePixels(s.f.frame, ref));
    // Equal next values show the direct run drew exactly as many random values as the script's
    // frames did.
    EXPECT_EQ(CRand(), next);
    EXPECT_GT(fx::CountNonBlack(s.f.frame), 2000);
    SaveShot(s.f.frame, "script_fountain");
    // Restores mouse.x for later tests.
    mouse.x = 0;
}

// The source's numbers run once at load and twice in every frame (the part's refresh, then the
// fountain's own), so a number that draws random values draws two per frame.
TEST(EngineEffects, FountainRunsItsSourceNumbersTwicePerFrame) {
    EngineScript s(std::string(kOn) +
                   "ParticulesFontaine e { posx=1, posy=1, posz=1, velx=equ(rnd), vely=0, velz=0, duree=9, "
                   "nbpart=1, fric=1, mas=1, Elas=1, flux=0}\n");
    int frames = 0;
    for (int k = 0; k < 6; k++) frames += s.Frame();
    // Six frames, the first without a run, so five frames run.
    ASSERT_EQ(frames, 5);
    const int next = CRand();
    // Replays the expected count from the reset state: 1 + 6 + 2 × 5 = 17 draws, so the 18th value
    // must equal next.
    CRandReset();
    // One draw for velx at load, six for the one particle, two per frame; flux 0 births none.
    for (int i = 0; i < 1 + 6 + 2 * frames; i++) CRand();
    EXPECT_EQ(CRand(), next);
}

TEST(EngineEffects, FountainWithoutImageDrawsNothingButDrawsItsNumbers) {
    int next[2];
    for (bool image : {true, false}) {
        std::string decl = std::string(kOn) + kFountain;
        // 21 is the length of "image=file(dot.tga), ", which is cut out of the declaration.
        if (!image) decl.replace(decl.find("image=file(dot.tga), "), 21, "");
        // Set before each load, so the pools of both scripts hold 50 particles.
        mouse.x = 50;
        EngineScript s(decl);
        for (int k = 0; k < 20; k++) s.Frame();
        EXPECT_EQ(fx::CountNonBlack(s.f.frame) > 0, image);
        // Indexed by the bool: next[1] with the image, next[0] without.
        next[image] = CRand();
    }
    // Same next value: without an image the fountain lights no pixels but makes the same random
    // draws as with one.
    EXPECT_EQ(next[0], next[1]);
    mouse.x = 0;
}

TEST(EngineEffects, TortueDrawsAFreshTurtleEveryFrame) {
    EngineScript s(std::string(kOn) +
                   "Tortue e { x=equ(t 40 * 200 +), y=120, zoom=0.85, wnb=5.9, PrecFact=0.55, Prec2Fact=0.45, "
                   "rec=3.7, src=file(star.tga)}\n" +
                   kOn + "tirelum fade { type=1, power=40}\n");
    auto* e = static_cast<wDemoEffectTortue*>(s.effect);
    wSurface32 star = Image("star.tga"), ref = Black(512, 256);
    int ran = 0;
    for (int k = 0; k < 10; k++) {
        if (!s.Frame()) continue;
        ran++;
        // The floats wnb 5.9 and rec 3.7 reach the engine as 5 and 3, and x is the live value t ×
        // 40 + 200.
        wEffetTortue().Run(ref, star, s.T(), e->x->value, 120.0f, 0.85f, 5, 0.55f, 0.45f, 3);
        // The tirelum fade runs after the turtle, so the reference gets TraineeAdds(40) after each
        // run; ref is never cleared and builds up frame after frame like the script's frame.
        ref.TraineeAdds(40);
        ASSERT_TRUE(SamePixels(s.f.frame, ref)) << k;
    }
    EXPECT_EQ(ran, 9);
    EXPECT_GT(fx::CountNonBlack(s.f.frame), 5000);
    SaveShot(s.f.frame, "script_tortue");
}

// rec and wnb are animated numbers: deep or wide patterns, and a spike to a huge depth, play
// frame after frame, each frame drawing as many sprites as the plain walk of the pattern has
// leaves, and holding what that walk draws. The spike is
// walked 4096 levels deep until the budget of sprites (lowered for it, to stay quick) stops it:
// its frame holds the first sprites of that walk.
TEST(EngineEffects, TortueDeepOrWidePatternsPlay) {
    struct Case {
        const char* wnbRec;
        long long budget;   // 0: the engine's
        size_t sprites;
    } cases[] = {
        {"wnb=1, rec=40", 0, 1},
        {"wnb=5, rec=8", 0, 390625},
        {"wnb=2, rec=equ(t 1000000000 *)", 1 << 16, 1 << 16},
    };
    // Worked counts: wnb=1 gives 1 leaf at any depth, wnb=5 at depth 8 gives 5^8 = 390625, and the
    // spike is stopped by its lowered budget at 1 << 16 = 65536 sprites.
    for (const Case& c : cases) {
        // Lowers the global sprite budget for the spike only and restores it when this case's
        // iteration ends; 0 keeps the engine's value.
        ScopedValue<long long> budget(engineBudgets.turtleSprites, c.budget ? c.budget : engineBudgets.turtleSprites);
        EngineScript s(std::string(kOn) + "Tortue e { x=250, y=120, zoom=0.85, " + c.wnbRec +
                       ", PrecFact=0.55, Prec2Fact=0.45, src=file(star.tga)}\n");
        auto* e = static_cast<wDemoEffectTortue*>(s.effect);
        wSurface32 star = Image("star.tga");
        int ran = 0;
        for (int k = 0; k < 3; k++) {
            // Cleared before every frame, so the comparison sees this frame's sprites alone.
            s.f.frame.SetColor(wRGB(0, 0, 0, 0));
            // engineWork.sprites is a running total, so the difference is this frame's sprite
            // count.
            const long long before = engineWork.sprites;
            if (!s.Frame()) continue;
            const long long drawn = engineWork.sprites - before;
            ran++;
            // The reference walk uses rec truncated and capped at wEffetTortue::kMaxRec, and wnb
            // truncated.
            const int rec = std::min(FtoI(e->rec->value), wEffetTortue::kMaxRec);
            const fx::TurtlePattern p{s.T(), 250, 120, 0.85f, FtoI(e->wnb->value), 0.55f, 0.45f, rec};
            // The walk stops at the current budget, so for the spike it yields the same first
            // 65536 leaves.
            const std::vector<fx::TurtleLeaf> leaves = fx::TurtleLeaves(p, size_t(engineBudgets.turtleSprites));
            EXPECT_EQ(drawn, (long long)(rec > 0 ? c.sprites : 1)) << c.wnbRec << " rec " << rec;   // the spike starts at 0
            EXPECT_EQ(leaves.size(), size_t(drawn)) << c.wnbRec;
            wSurface32 ref = Black(512, 256);
            fx::DrawTurtleLeaves(ref, star, leaves);
            // Each frame must light more than 100 reference pixels, so an empty walk cannot pass
            // by matching an empty frame.
            EXPECT_GT(fx::CountNonBlack(ref), 100) << c.wnbRec;
            EXPECT_TRUE(SamePixels(s.f.frame, ref)) << c.wnbRec << " frame " << k;
        }
        // Three frames, the first without a run.
        EXPECT_EQ(ran, 2) << c.wnbRec;
    }
}

// r is read from mousey at load (90) and nbboule=equ(9.7) is truncated to 9; with no x or y the
// effect keeps null numbers and draws at 0, 0.
TEST(EngineEffects, BoubouleBallsAtTheirPlaceWithBandsFixedAtLoad) {
    struct Case {
        const char* xy;
        int x, y;
    } cases[] = {{"", 0, 0}, {"x=40.9, y=equ(3 neg), ", 40, -3}};
    for (const Case& c : cases) {
        mouse.y = 90;
        EngineScript s(std::string(kOn) + "Surface8 acc { val=taille(512;256)}\n" + kOn + "bouboule e { src=acc, " +
                       c.xy + "r=mousey, c1=rgb(255;200;80), c2=rgb(80;120;255), nbboule=equ(9.7)}\n");
        // Changed after the load: the radius must stay 90, as balls.Sprite.x shows.
        mouse.y = 10;
        auto* e = static_cast<wDemoEffectBouboule*>(s.effect);
        EXPECT_EQ(e->balls.nbboule, 9);
        EXPECT_EQ(e->balls.Sprite.x, 90);
        EXPECT_EQ(e->x == nullptr, c.x == 0);
        std::vector<float> times;
        for (int k = 0; k < 10; k++)
            if (s.Frame()) times.push_back(s.T());
        ASSERT_EQ(times.size(), 9u);

        // Reset again so the direct balls start from the same random state the script's load
        // started from.
        CRandReset();
        wBouboule direct;
        direct.Init(9, 90);
        // A fresh 8-bit field the size of acc.
        wSurface8 field(512, 256);
        wSurface32 ref = Black(512, 256);
        for (float t : times) direct.Run(ref, field, t, c.x, c.y, wRGB(255, 200, 80, 0), wRGB(80, 120, 255, 0));
        EXPECT_TRUE(SamePixels(s.f.frame, ref)) << c.xy;
        EXPECT_GT(fx::CountNonBlack(s.f.frame), 2000);
        // Only the case with explicit x and y leaves a picture.
        if (c.x) SaveShot(s.f.frame, "script_bouboule");
    }
    mouse.y = 0;
}

// Every effect drawing into a small window of a larger surface stays inside the window.
TEST(EngineEffects, SmallDestinationsAreNeverOverrun) {
    const uint32_t kSentinel = 0xA55A5AA5u;
    // big is 96x64 and w is its window from (16,16) to (80,48); acc, at 40x20, is smaller than the
    // window, bouboule starts at x = -7 with radius 30, and the voxel's posx grows by 900000 per
    // unit of t.
    EngineScript s(std::string(kOn) + "Surface32 big { val=taille(96;64)}\n" + kOn +
                   "Surface32 w { val=window, x1=16, y1=16, x2=80, y2=48, mere=big}\n" + kOn +
                   "Surface8 acc { val=taille(40;20)}\n" + kOn +
                   "Tunnel t1 { dest=w, Texture=file(tex.tga), TailleGrid=8, Fov=128, anglex=0, angley=0, "
                   "anglez=equ(t 9 *), translationz=equ(t 500 *)}\n" +
                   kOn + "Filament f1 { dest=w, barre=file(tube.tga), Filament=file(fil.tga)}\n" + kOn +
                   "ParticulesFontaine p1 { dest=w, image=file(star.tga), posx=30, posy=9, posz=20, velx=3, vely=2, "
                   "velz=equ(2 neg), duree=2, nbpart=60, fric=1, mas=0.1, Elas=0.7, flux=9}\n" +
                   kOn + "Tortue o1 { dest=w, x=20, y=10, zoom=1, wnb=4, PrecFact=0.6, Prec2Fact=0.5, rec=2, "
                         "src=file(star.tga)}\n" +
                   kOn + "bouboule b1 { dest=w, src=acc, x=equ(7 neg), y=25, r=30, c1=rgb(9;9;9), c2=rgb(8;8;8), "
                         "nbboule=5}\n" +
                   kOn + "Voxel v1 { dest=w, mapcoul=file(gen\\gfx\\voxel\\voxcoul.tga), "
                         "maphaut=file(gen\\gfx\\voxel\\voxhaut.tga), mapsky=file(gen\\gfx\\voxel\\voxsky.tga), "
                         "hauteur=0, hauteursky=400, posx=equ(t 900000 *), posy=0, angle=0, fov=0.5, "
                         "fog=rgb(0;0;0)}\n",
                   true);
    wSurface32& big = SurfaceOf(s.Part(), "big");
    // Written over the whole of big after the load, so any pixel that no longer holds the sentinel
    // was written by an effect.
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 96; x++) big.Row(y)[x] = wPixel32::FromWord(kSentinel);
    for (int k = 0; k < 30; k++) s.Frame();
    int trampled = 0, drawn = 0;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 96; x++) {
            // Half-open bounds: columns 16 to 79 and rows 16 to 47, the 64x32 window.
            bool inside = x >= 16 && x < 80 && y >= 16 && y < 48;
            bool kept = big.Row(y)[x].Word() == kSentinel;
            trampled += !inside && !kept;
            drawn += inside && !kept;
        }
    EXPECT_EQ(trampled, 0);
    // More than 1000 of the window's 2048 pixels changed, so the effects did draw into it.
    EXPECT_GT(drawn, 1000);
}
