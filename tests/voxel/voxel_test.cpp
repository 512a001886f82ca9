#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "gfx/surface_checksum.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/random_buffers.h"
#include "support/shots.h"
#include "support/surfaces.h"
#include "support/temp_dir.h"
#include "voxel/kernels_voxel.h"
#include "voxel/voxel_units.h"
#include "voxel/wvoxel.h"

namespace {
const int U = voxunits::kOne;   // one map unit

// A landscape on flat maps: ground colour, height h everywhere, sky colour.
struct FlatLand {
    wSurface32 colour, height, sky;
    std::unique_ptr<wVoxel> vox = std::make_unique<wVoxel>();
    FlatLand(wPixel32 ground, int h, wPixel32 skycolour, int ceiling)
        : colour(Filled(512, 512, ground)), height(Filled(512, 512, wRGB(uint8_t(h), 0, 0))),
          sky(Filled(512, 512, skycolour)) {
        wPixel32 fog = wRGB(0, 0, 0);
        vox->Init(colour, sky, height, ceiling, fog);
    }
};

// The generated demo maps, made by the asset generator in a scratch folder.
struct DemoMaps {
    wSurface32 colour, height, sky;
    DemoMaps() {
        TempDir dir;
        std::string cmd = std::string(QUENMARA_BINARY_DIR) + "/assetgen gen > /dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        height.loadtga("gen/gfx/voxel/voxhaut.tga");
        colour.loadtga("gen/gfx/voxel/voxcoul.tga");
        sky.loadtga("gen/gfx/voxel/voxsky.tga");
    }
};

const DemoMaps& Maps() {
    static DemoMaps maps;
    return maps;
}

// Frames along a circle over the demo maps, at 180 map units with the ceiling at 400.
std::unique_ptr<wVoxel> FlyCircle(wSurface32& dest, int frames) {
    DemoMaps m = Maps();
    auto vox = std::make_unique<wVoxel>();
    wPixel32 fog = wRGB(0, 0, 0);
    vox->Init(m.colour, m.sky, m.height, 400, fog);
    for (int f = 0; f < frames; f++) {
        const double a = f * 0.05;
        vox->Run(&dest, 180 * U, int((256 + 200 * std::cos(a)) * U), int((256 + 200 * std::sin(a)) * U), 0.0f,
                 0.5f);
    }
    return vox;
}
}  // namespace

TEST(VoxelMaps, GeneratedMapsAreFixedAndSeamless) {
    const DemoMaps& m = Maps();
    ASSERT_EQ(m.height.width, 512);
    ASSERT_EQ(m.colour.height, 512);
    ASSERT_EQ(m.sky.width, 512);
    EXPECT_EQ(SurfaceChecksum(m.height), 17436362348441242497ull);
    EXPECT_EQ(SurfaceChecksum(m.colour), 6253455763144850597ull);
    EXPECT_EQ(SurfaceChecksum(m.sky), 106810051287608456ull);
    // Wrapping edges: neighbouring heights across the seam differ no more than inside.
    int seam = 0;
    for (int i = 0; i < 512; i++) {
        seam = std::max(seam, std::abs(m.height.Row(i)[511].r - m.height.Row(i)[0].r));
        seam = std::max(seam, std::abs(m.height.Row(511)[i].r - m.height.Row(0)[i].r));
    }
    EXPECT_LE(seam, 8);
}

TEST(Voxel, DemoFlightIsRepeatableAndPaintsTerrainSkyAndGap) {
    wSurface32 a(512, 256), b(512, 256);
    FlyCircle(a, 20);
    FlyCircle(b, 20);
    EXPECT_EQ(SurfaceChecksum(a), SurfaceChecksum(b));
    EXPECT_EQ(SurfaceChecksum(a), 6274414460492839301ull);
    SaveShot(a, "voxel");
    // Sky on top, black between, fogged ground below, in every column pair.
    for (int x = 0; x < 512; x += 2) {
        EXPECT_GT(a.Row(0)[x].b, 100) << x;
        EXPECT_EQ(a.Row(0)[x].Word(), a.Row(0)[x + 1].Word());
        EXPECT_GT(int(a.Row(255)[x].g), 0) << x;
        int black = 0;
        for (int y = 0; y < 256; y++) black += a.Row(y)[x].Word() == 0;
        EXPECT_GT(black, 0) << x;
    }
}

TEST(Voxel, HeadingFollowsTheCameraNotTheAngleArgument) {
    FlatLand land(wRGB(100, 100, 100), 10, wRGB(0, 0, 200), 300);
    wSurface32 dest(512, 256);
    struct Case {
        int dx, dy;
        float heading;
    } cases[] = {{0, 0, 0.0f}, {U, 0, 0.0f}, {0, U, float(std::atan2(1.0, 0.0))}, {-U, 0, float(std::atan2(0.0, -1.0))},
                 {-3 * U, -3 * U, float(std::atan2(-3.0, -3.0))}};
    int x = 100 * U, y = 100 * U;
    land.vox->Run(&dest, 50 * U, x, y, 2.0f, 0.5f);
    for (const Case& c : cases) {
        x += c.dx;
        y += c.dy;
        land.vox->Run(&dest, 50 * U, x, y, 1.2345f, 0.5f);
        EXPECT_FLOAT_EQ(land.vox->Heading(), c.heading) << c.dx << "," << c.dy;
    }
}

TEST(Voxel, CameraStaysBetweenGroundAndCeiling) {
    struct Case {
        int ground, ceiling, asked, expected;   // map units
    } cases[] = {
        {40, 300, 100, 100},   // free
        {40, 300, 10, 48},     // below the ground: 8 above it
        {40, 300, 299, 292},   // above the ceiling: 8 below it
        {40, 50, 44, 42},      // ground within 16 of the ceiling: the ceiling wins
        {40, -100000, 44, -32768},   // a ceiling far out of range is limited
    };
    for (const Case& c : cases) {
        FlatLand land(wRGB(100, 100, 100), c.ground, wRGB(0, 0, 200), c.ceiling);
        wSurface32 dest(512, 256);
        land.vox->Run(&dest, c.asked * U, 10 * U, 10 * U, 0.0f, 0.5f);
        EXPECT_EQ(land.vox->CameraZ(), c.expected * U) << c.ground << " " << c.ceiling << " " << c.asked;
    }
}

TEST(Voxel, NearGroundGoesThroughFogRowZero) {
    // A flat white map comes out of the bilinear colour at 252 at most (each of the four terms
    // is truncated) and of fog row 0 at 251 at most.
    FlatLand land(wRGB(255, 255, 255), 0, wRGB(255, 255, 255), 300);
    EXPECT_EQ(land.vox->CalculCouleur2(0, wRGB(255, 255, 255, 255), wRGB(255, 255, 255, 255),
                                       wRGB(255, 255, 255, 255), wRGB(255, 255, 255, 255))
                  .Word(),
              0xfcfcfcfcu);
    wSurface32 dest(512, 256);
    land.vox->Run(&dest, 20 * U, 100 * U, 100 * U, 0.0f, 0.5f);
    int brightest = 0, darkest = 255;
    for (int y = 200; y < 256; y++)
        for (int x = 0; x < 512; x++) {
            const wPixel32 p = dest.Row(y)[x];
            if (p.Word() == 0) continue;   // the gap below the horizon
            EXPECT_EQ(p.a, 0);
            brightest = std::max(brightest, int(p.r));
            darkest = std::min(darkest, int(p.r));
        }
    EXPECT_EQ(brightest, 251);
    EXPECT_GE(darkest, 235);
}

TEST(Voxel, MapWrapsModulo512) {
    // The same flight shifted by whole maps draws the same frames. The views reach past column
    // 511 and row 511. (Positions are truncated toward zero, so a flight whose samples change
    // sign may differ by one 65536th of a unit; these stay positive.)
    DemoMaps m = Maps();
    wPixel32 fog = wRGB(0, 0, 0);
    uint64_t sums[3];
    const int shifts[3] = {0, 512, 2048};
    for (int k = 0; k < 3; k++) {
        auto vox = std::make_unique<wVoxel>();
        vox->Init(m.colour, m.sky, m.height, 400, fog);
        wSurface32 dest(512, 256);
        const int s = shifts[k] * U;
        vox->Run(&dest, 180 * U, 400 * U + s, 420 * U + s, 0.0f, 0.6f);
        vox->Run(&dest, 180 * U, 405 * U + s, 424 * U + s, 0.0f, 0.6f);
        sums[k] = SurfaceChecksum(dest);
    }
    EXPECT_EQ(sums[0], sums[1]);
    EXPECT_EQ(sums[0], sums[2]);
}

TEST(Voxel, ColumnsWithoutSkyKeepTheirTopTwoRows) {
    // A ceiling so high that the first sky row is already beyond 256 map units: no sky at all;
    // black from row 2 down to the ground, rows 0 and 1 untouched.
    FlatLand land(wRGB(100, 100, 100), 0, wRGB(0, 0, 200), 20000);
    wSurface32 dest(512, 256);
    dest.SetColor(wRGB(1, 2, 3));
    land.vox->Run(&dest, 30 * U, 100 * U, 100 * U, 0.0f, 0.5f);
    for (int x = 0; x < 512; x += 37) {
        EXPECT_EQ(dest.Row(0)[x].Word(), wRGB(1, 2, 3).Word());
        EXPECT_EQ(dest.Row(1)[x].Word(), wRGB(1, 2, 3).Word());
        EXPECT_EQ(dest.Row(2)[x].Word(), 0u);
        EXPECT_EQ(dest.Row(120)[x].Word(), 0u);
        EXPECT_NE(dest.Row(255)[x].Word(), 0u);
    }
}

TEST(Voxel, BadCallsDrawNothingAndNeverLeaveTheFrame) {
    const wPixel32 mark = wRGB(7, 7, 7);
    wSurface32 dest = Filled(512, 256, mark);
    const uint64_t untouched = SurfaceChecksum(dest);
    auto fresh = std::make_unique<wVoxel>();
    fresh->Run(&dest, 0, 0, 0, 0.0f, 0.5f);   // before Init
    EXPECT_EQ(SurfaceChecksum(dest), untouched);

    // Destinations smaller than the frame are left as they are.
    FlatLand land(wRGB(100, 100, 100), 30, wRGB(0, 0, 200), 300);
    for (auto size : {std::pair<int, int>{511, 256}, {512, 255}, {0, 0}}) {
        wSurface32 small = Filled(size.first, size.second, mark);
        const uint64_t before = SurfaceChecksum(small);
        land.vox->Run(&small, 50 * U, 0, 0, 0.0f, 0.5f);
        EXPECT_EQ(SurfaceChecksum(small), before) << size.first << "x" << size.second;
    }
    land.vox->Run(nullptr, 50 * U, 0, 0, 0.0f, 0.5f);

    // Extreme cameras and NaN or huge angles, drawn into a frame-sized window of a larger
    // surface: everything around the window keeps its colour.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const int big = std::numeric_limits<int>::max(), small_ = std::numeric_limits<int>::min();
    struct Case {
        int h, x, y;
        float fov;
    } cases[] = {{big, big, small_, 0.5f}, {small_, small_, big, 0.5f}, {50 * U, 0, 0, nan},
                 {50 * U, big, big, inf},  {50 * U, 5, 5, 1.5707f},     {50 * U, 0, 0, 1e30f}};
    // Besides the flat land, one of tall ridges, which reach the top of the frame when near.
    wSurface32 ridges(512, 512), grey = Filled(512, 512, wRGB(100, 100, 100)), sky = Filled(512, 512, wRGB(0, 0, 200));
    for (int y = 0; y < 512; y++)
        for (int x = 0; x < 512; x++) ridges.Row(y)[x] = wRGB((x / 16 + y / 16) % 2 ? 255 : 0, 0, 0);
    auto ridged = std::make_unique<wVoxel>();
    wPixel32 fog = mark;
    ridged->Init(grey, sky, ridges, 300, fog);
    const int left = 40, top = 20;
    for (wVoxel* vox : {land.vox.get(), ridged.get()})
        for (const Case& c : cases) {
            wSurface32 parent = Filled(512 + 2 * left, 256 + 2 * top, mark);
            wSurface32 window = wSurface32Window(parent, left, top, left + 512, top + 256);
            vox->Run(&window, c.h, c.x, c.y, 0.0f, c.fov);
            int outside = 0;
            for (int y = 0; y < parent.height; y++)
                for (int x = 0; x < parent.width; x++) {
                    bool inside = x >= left && x < left + 512 && y >= top && y < top + 256;
                    if (!inside && parent.Row(y)[x].Word() != mark.Word()) outside++;
                }
            EXPECT_EQ(outside, 0) << c.h << " " << c.x << "," << c.y << " fov " << c.fov;
        }

    // A wider, taller destination is drawn through its pitch in its top-left 512x256.
    wSurface32 wide = Filled(600, 300, wRGB(9, 9, 9));
    land.vox->Run(&wide, 50 * U, 3 * U, 3 * U, 0.0f, 0.5f);
    int beyond = 0, drawn = 0;
    for (int y = 0; y < 300; y++)
        for (int x = 0; x < 600; x++) {
            bool changed = wide.Row(y)[x].Word() != wRGB(9, 9, 9).Word();
            if (x >= 512 || y >= 256) beyond += changed;
            else drawn += changed;
        }
    EXPECT_EQ(beyond, 0);
    EXPECT_GT(drawn, 512 * 200);
}

TEST(Voxel, MapsOfAnotherSizeAreFatal) {
    CatchFatal catcher;
    wSurface32 good = Filled(512, 512, wRGB(1, 1, 1)), bad = Filled(256, 512, wRGB(1, 1, 1)), empty;
    wPixel32 fog = wRGB(0, 0, 0);
    auto vox = std::make_unique<wVoxel>();
    struct Case {
        wSurface32 *c, *s, *h;
        const char* name;
    } cases[] = {{&bad, &good, &good, "mapcoul"}, {&good, &bad, &good, "mapsky"}, {&good, &good, &bad, "maphaut"},
                 {&good, &good, &empty, "maphaut"}};
    for (const Case& c : cases) {
        try {
            vox->Init(*c.c, *c.s, *c.h, 300, fog);
            ADD_FAILURE() << c.name;
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, c.name);
            EXPECT_EQ(e.caption, "Carte Voxel != 512x512");
        }
    }
}

TEST(VoxelKernels, BilinearColourSse2EqualsReference) {
    auto vox = std::make_unique<wVoxel>();
    vox->InitCoulMMX();
    uint32_t seed = 12345;
    uint16_t w[16];
    for (int n = 0; n < 20000; n++) {
        auto px = EdgyPixels(4, seed + uint32_t(n));
        for (uint16_t& v : w) v = uint16_t(TestRandom(seed) >> 16);   // any weights, signed ones too
        ASSERT_EQ(BilinearColour_ref(w, px[0], px[1], px[2], px[3]).Word(),
                  BilinearColour_sse2(w, px[0], px[1], px[2], px[3]).Word());
    }
    // The landscape's own weights: each quarter of a channel is kept to a whole number.
    const wPixel32 z{0, 0, 0, 0}, c = wRGB(203, 101, 42, 9);
    EXPECT_EQ(vox->CalculCouleur2(0, c, z, z, z).Word(), wRGB(200, 100, 40, 8).Word());
    EXPECT_EQ(vox->CalculCouleur2(0, z, c, c, c).Word(), 0u);
    EXPECT_EQ(vox->CalculCouleur2(16 * 32 + 16, c, c, c, c).Word(), wRGB(192, 96, 32, 0).Word());
}
