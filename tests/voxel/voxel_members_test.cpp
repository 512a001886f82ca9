// The landscape's members that the demo does not call: its own set of maps, the keyboard
// commands, the random height field and the 16.16 colour interpolation.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "gfx/surface_checksum.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/shots.h"
#include "support/surfaces.h"
#include "support/temp_dir.h"
#include "utils/crand.h"
#include "utils/datafile.h"
#include "utils/wfile.h"
#include "voxel/voxel_randommap.h"
#include "voxel/voxel_units.h"
#include "voxel/wvoxel.h"

namespace {
const int U = voxunits::kOne;   // one map unit
const int N = voxmap::kSize;

// A landscape on flat maps of height h.
std::unique_ptr<wVoxel> FlatVoxel(wPixel32 ground, int h) {
    wSurface32 colour = Filled(512, 512, ground), height = Filled(512, 512, wRGB(uint8_t(h), 0, 0)),
               sky = Filled(512, 512, wRGB(0, 0, 200));
    wPixel32 fog = wRGB(0, 0, 0);
    auto vox = std::make_unique<wVoxel>();
    vox->Init(colour, sky, height, 300, fog);
    return vox;
}

// Frames along a line over the landscape; the checksum of the last.
uint64_t Fly(wVoxel& vox) {
    wSurface32 dest(512, 256);
    for (int f = 0; f < 6; f++) vox.Run(&dest, 600 * U, (40 + 3 * f) * U, (300 + 2 * f) * U, 0.0f, 0.55f);
    return SurfaceChecksum(dest);
}

const std::string kPacked = std::string(QUENMARA_BINARY_DIR) + "/stage/data.wdt";

std::vector<uint8_t> Heights(const wVoxel& vox) {
    std::vector<uint8_t> h;
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) h.push_back(vox.Map().Row(y)[x].a);
    return h;
}
}  // namespace

// The generator makes the canyon maps that the landscape's own Init names; they are packed with
// the demo's data, seamless, and pinned.
TEST(VoxelMaps, CanyonMapsAreGeneratedFixedAndSeamless) {
    TempDir dir;
    std::string cmd = std::string(QUENMARA_BINARY_DIR) + "/assetgen gen > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    wSurface32 height, colour, sky;
    height.loadtga("gen/pml/voxel/canyhaut.tga");
    colour.loadtga("gen/pml/voxel/canycoul.tga");
    sky.loadtga("gen/pml/voxel/canysky.tga");
    for (const wSurface32* m : {&height, &colour, &sky}) {
        ASSERT_EQ(m->width, 512);
        ASSERT_EQ(m->height, 512);
    }
    EXPECT_EQ(SurfaceChecksum(height), 5797294853269724510ull);
    EXPECT_EQ(SurfaceChecksum(colour), 475337137465920839ull);
    EXPECT_EQ(SurfaceChecksum(sky), 9232851303930033170ull);
    // A river below terraced walls: low and high ground both.
    int low = 0, high = 0, seam = 0;
    for (int y = 0; y < 512; y++)
        for (int x = 0; x < 512; x++) {
            low += height.Row(y)[x].r < 30;
            high += height.Row(y)[x].r > 180;
        }
    EXPECT_GT(low, 5000);
    EXPECT_GT(high, 20000);
    for (int i = 0; i < 512; i++) {
        seam = std::max(seam, std::abs(height.Row(i)[511].r - height.Row(i)[0].r));
        seam = std::max(seam, std::abs(height.Row(511)[i].r - height.Row(0)[i].r));
    }
    EXPECT_LE(seam, 45);   // a terrace edge may fall on the seam, as anywhere else

    if (!std::filesystem::exists(kPacked)) GTEST_SKIP() << "no staged data: " << kPacked;
    wDataFile packed;
    packed.Init(kPacked.c_str());
    for (const char* name : {"data\\pml\\voxel\\canyhaut.tga", "data\\pml\\voxel\\canycoul.tga",
                             "data\\pml\\voxel\\canysky.tga"})
        EXPECT_NE(packed.Open(name), nullptr) << name;
}

// Init() reads the canyon from the packed data file and draws what Init with those three maps,
// a ceiling of 512 and a black fog draws.
TEST(Voxel, OwnInitFliesOverTheCanyon) {
    if (!std::filesystem::exists(kPacked)) GTEST_SKIP() << "no staged data: " << kPacked;
    TempDir dir;   // nothing on disk: the maps come from the pack
    datafile.Init(kPacked.c_str());
    auto own = std::make_unique<wVoxel>();
    own->Init();
    wSurface32 height("|pml\\voxel\\canyhaut.tga"), colour("|pml\\voxel\\canycoul.tga"),
        sky("|pml\\voxel\\canysky.tga");
    datafile.Init("none.wdt");
    wPixel32 black = wRGB(0, 0, 0);
    auto direct = std::make_unique<wVoxel>();
    direct->Init(colour, sky, height, 512, black);
    EXPECT_EQ(Fly(*own), Fly(*direct));
    EXPECT_EQ(own->CameraZ(), 504 * U);   // asked for 600: 8 below the sky at 512
    EXPECT_EQ(SurfaceChecksum(own->Map()), SurfaceChecksum(direct->Map()));
    wSurface32 shot(512, 256);
    own->Run(&shot, 260 * U, 60 * U, 303 * U, 0.0f, 0.55f);
    SaveShot(shot, "voxel_canyon");
}

TEST(Voxel, OwnInitWithoutItsMapsIsFatal) {
    TempDir dir;
    datafile.Init("none.wdt");
    CatchFatal fatal;
    struct Case {
        int heightSize;   // 0: no files at all
        std::string text, caption;
    } cases[] = {
        {0, "data\\pml\\voxel\\canyhaut.tga (no none.wdt, nor on disk at " + std::filesystem::current_path().string() +
                "/data/pml/voxel/canyhaut.tga)", "Fichier absent"},
        {256, "|pml\\voxel\\canyhaut.tga", "Carte Voxel != 512x512"},
    };
    for (const Case& c : cases) {
        if (c.heightSize) {
            std::filesystem::create_directories("data/pml/voxel");
            Filled(c.heightSize, c.heightSize, wRGB(1, 1, 1)).SaveTga("data/pml/voxel/canyhaut.tga");
            Filled(512, 512, wRGB(1, 1, 1)).SaveTga("data/pml/voxel/canycoul.tga");
            Filled(512, 512, wRGB(1, 1, 1)).SaveTga("data/pml/voxel/canysky.tga");
        }
        try {
            wVoxel().Init();
            ADD_FAILURE() << c.heightSize;
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, c.text);
            EXPECT_EQ(e.caption, c.caption);
        }
    }
}

TEST(Voxel, KeyCommandsMoveTheCameraAndTheFieldOfView) {
    auto vox = FlatVoxel(wRGB(90, 90, 90), 10);
    wSurface32 dest(512, 256);
    vox->Run(&dest, 100 * U, 20 * U, 20 * U, 0.0f, 0.5f);
    ASSERT_EQ(vox->CameraZ(), 100 * U);

    struct Case {
        const char* keys;
        int z;   // map units
        float fov, vitesse, virage, montee;
    } cases[] = {
        {"", 100, 0.5f, 0, 0, 0},
        {"+", 90, 0.5f, 0, 0, 0},          // '+' lowers the camera
        {"--+", 110, 0.5f, 0, 0, 0},
        {"O", 100, float(double(0.5f) + 0.01), 0, 0, 0},
        {"oo", 100, float(double(float(double(0.5f) - 0.01)) - 0.01), 0, 0, 0},
        {"aar", 100, 0.5f, 1, 0, 0},
        {"gdd", 100, 0.5f, 0, 0.01f - 0.01f - 0.01f, 0},
        {"hbb", 100, 0.5f, 0, 0, -1},
        {"xA*=\t ", 100, 0.5f, 0, 0, 0},   // other keys do nothing
    };
    for (const Case& c : cases) {
        vox->Run(&dest, 100 * U, 20 * U, 20 * U, 0.0f, 0.5f);
        vox->vitesse = vox->virage = vox->montee = 0;
        for (const char* k = c.keys; *k; k++) vox->Commande(*k);
        EXPECT_EQ(vox->CameraZ(), c.z * U) << c.keys;
        EXPECT_EQ(vox->Fov(), c.fov) << c.keys;
        EXPECT_EQ(vox->vitesse, c.vitesse) << c.keys;
        EXPECT_EQ(vox->virage, c.virage) << c.keys;
        EXPECT_EQ(vox->montee, c.montee) << c.keys;
    }

    // The field of view stays within 0.01 and 1.56078; the height within 32 bits.
    for (int k = 0; k < 500; k++) vox->Commande('O');
    EXPECT_EQ(vox->Fov(), 1.56078f);
    for (int k = 0; k < 500; k++) vox->Commande('o');
    EXPECT_EQ(vox->Fov(), 0.01f);
    for (int k = 0; k < 4000; k++) vox->Commande('+');
    EXPECT_EQ(vox->CameraZ(), INT_MIN);
    for (int k = 0; k < 8000; k++) vox->Commande('-');
    EXPECT_EQ(vox->CameraZ(), INT_MAX);
    // The next frame takes its height and field of view from its arguments again.
    vox->Run(&dest, 100 * U, 20 * U, 20 * U, 0.0f, 0.5f);
    EXPECT_EQ(vox->CameraZ(), 100 * U);
    EXPECT_EQ(vox->Fov(), 0.5f);
}

// The passes of the random field by hand: each works in place from the top left, so a height
// sees its left and upper neighbours already smoothed; columns wrap.
TEST(Voxel, RandomFieldPassesByHand) {
    std::vector<uint8_t> h(size_t(N) * N, 0);
    auto at = [&](int x, int y) { return int(h[size_t(y) * N + size_t(x)]); };

    // Border rows: (left + 2 self + right) / 4. A spike at column 10 of row 0 and at column 0
    // of row 511 (whose left neighbour is column 511); the rows between are not touched.
    h[10] = 200;
    h[size_t(511) * N] = 200;
    h[size_t(5) * N + 5] = 77;
    voxmap::SmoothBorderRows(h.data());
    const int row0[] = {at(9, 0), at(10, 0), at(11, 0), at(12, 0), at(13, 0), at(14, 0)};
    const int want0[] = {50, 112, 28, 7, 1, 0};   // 200/4; (50+400)/4; 112/4; 28/4; 7/4
    for (int k = 0; k < 6; k++) EXPECT_EQ(row0[k], want0[k]) << 9 + k;
    EXPECT_EQ(at(0, 511), 100);     // (0 + 400 + 0) / 4
    EXPECT_EQ(at(1, 511), 25);
    EXPECT_EQ(at(511, 511), 25);    // (0 + 0 + 100) / 4, its right neighbour done first
    EXPECT_EQ(at(5, 5), 77);

    // Inside: (up + left + 2 self + right + down) / 6 over rows 1 to 510.
    std::fill(h.begin(), h.end(), 0);
    h[size_t(5) * N + 5] = 240;
    h[0] = 60;   // row 0 is a border row: read as a neighbour, never changed
    voxmap::SmoothInside(h.data());
    EXPECT_EQ(at(5, 4), 40);    // 240 below
    EXPECT_EQ(at(6, 4), 6);     // 40 on its left
    EXPECT_EQ(at(4, 5), 40);    // 240 on its right
    EXPECT_EQ(at(5, 5), 93);    // (40 + 40 + 480) / 6
    EXPECT_EQ(at(6, 5), 16);    // (6 + 93) / 6
    EXPECT_EQ(at(5, 6), 16);    // (93 + 6) / 6, 6 = 40 / 6 on its left
    EXPECT_EQ(at(0, 1), 10);    // 60 above
    EXPECT_EQ(at(0, 0), 60);

    // Raised by 1.3, truncated, at most 255.
    const int raw[] = {0, 1, 100, 196, 197, 254}, raised[] = {0, 1, 130, 254, 255, 255};
    for (int k = 0; k < 6; k++) {
        h[0] = uint8_t(raw[k]);
        voxmap::Raise(h.data());
        EXPECT_EQ(at(0, 0), raised[k]) << raw[k];
    }
}

namespace {
// Draws that are all 0 but two: 509 for the first height, and 32767 for the one in the middle.
int drawn = 0;
int TwoDraws() {
    const int i = drawn++;
    return i == 0 ? 509 : i == 256 * N + 256 ? 32767 : 0;
}
}  // namespace

// The whole field by hand, from two draws. 509 % 255 is 254 (% 256 would give 253) and 32767 % 255
// is 127 (% 256: 255). Row 0 through its five border passes, each from column 0 rightwards:
//   254 0 0 0 0 ... 0 0 0    ->  127 31 7 1 0 ... 0 0 31    ->  79 37 13 3 0 ... 0 7 37
//   ->  58 36 16 5 1 ... 1 13 36  ->  47 33 17 7 2 ... 3 16 33  ->  40 30 17 8 3 ... 5 17 30
// and raised by 1.3 (truncated): 52 39 22 10 3 ... 6 22 39. The inside passes never change row 0
// but carry it into rows 1 and 2, and spread the middle spike over rows 254 to 258; every other
// height stays 0.
TEST(Voxel, RandomFieldOfTwoDrawsByHand) {
    using Height = std::tuple<int, int, int>;   // x, y, height
    const std::vector<Height> want = {
        {0, 0, 52},    {1, 0, 39},    {2, 0, 22},    {3, 0, 10},    {4, 0, 3},     {509, 0, 6},   {510, 0, 22},
        {511, 0, 39},  {0, 1, 20},    {1, 1, 16},    {2, 1, 10},    {3, 1, 3},     {4, 1, 1},     {509, 1, 2},
        {510, 1, 9},   {511, 1, 16},  {0, 2, 6},     {1, 2, 5},     {2, 2, 2},     {510, 2, 2},   {511, 2, 5},
        {255, 254, 2}, {256, 254, 2}, {257, 254, 1}, {254, 255, 2}, {255, 255, 6}, {256, 255, 7}, {257, 255, 3},
        {258, 255, 1}, {254, 256, 2}, {255, 256, 7}, {256, 256, 7}, {257, 256, 3}, {258, 256, 1}, {254, 257, 1},
        {255, 257, 3}, {256, 257, 3}, {257, 257, 1}, {255, 258, 1}, {256, 258, 1},
    };
    std::vector<uint8_t> field(size_t(N) * N, 99);
    drawn = 0;
    voxmap::RandomField(field.data(), TwoDraws);
    EXPECT_EQ(drawn, N * N);
    std::vector<Height> got;
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++)
            if (int h = field[size_t(y) * N + size_t(x)]) got.emplace_back(x, y, h);
    EXPECT_EQ(got, want);
}

// The map's heights become a smooth random field drawn from the one random sequence; its
// colours stay, and the landscape still flies.
TEST(Voxel, RandomMapReplacesTheHeightsOnly) {
    auto before = std::make_unique<wVoxel>();
    CRandReset();
    before->CarteAleatoire();   // before Init: nothing, and no draw
    const int first = CRand();
    CRandReset();
    EXPECT_EQ(first, CRand());

    auto vox = FlatVoxel(wRGB(90, 100, 110), 10);
    CRandReset(7);
    vox->CarteAleatoire();
    const int next = CRand();
    CRandReset(7);
    for (int i = 0; i < N * N; i++) CRand();
    EXPECT_EQ(next, CRand());   // one draw per height

    std::vector<uint8_t> field(size_t(N) * N);
    CRandReset(7);
    voxmap::RandomField(field.data());
    EXPECT_EQ(Heights(*vox), field);

    long sum = 0, steps = 0;
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            const wPixel32 p = vox->Map().Row(y)[x];
            ASSERT_EQ(p.Word() & 0xFFFFFF, wRGB(90, 100, 110).Word()) << x << "," << y;
            sum += p.a;
            if (x) steps += std::abs(int(p.a) - int(vox->Map().Row(y)[x - 1].a));
        }
    // Draws modulo 255 average 127; raised by 1.3 about 163. Neighbours of raw draws differ by
    // about 85 on average; smoothed, by a few.
    EXPECT_NEAR(double(sum) / (N * N), 163.0, 4.0);
    EXPECT_LT(double(steps) / (N * (N - 1)), 10.0);

    CRandReset(8);
    vox->CarteAleatoire();
    EXPECT_NE(Heights(*vox), field);
    wSurface32 dest(512, 256);
    vox->Run(&dest, 200 * U, 30 * U, 30 * U, 0.0f, 0.5f);
    vox->Run(&dest, 200 * U, 33 * U, 31 * U, 0.0f, 0.5f);
    EXPECT_GE(vox->CameraZ(), 8 * U);
    CRandReset();
}

// Each channel interpolated exactly: a = c0 x 256 + fx (c1 - c0), b likewise from c2 and c3,
// result a x 256 + fy (b - a).
TEST(Voxel, CalculCouleurInterpolatesRedGreenBlueIn1616) {
    auto vox = std::make_unique<wVoxel>();
    const wPixel32 p0 = wRGB(200, 0, 10, 99), p1 = wRGB(0, 255, 10, 0), p2 = wRGB(100, 0, 10, 0),
                   p3 = wRGB(50, 255, 10, 7);
    struct Case {
        int fx, fy;
        wVoxelRGB want;
    } cases[] = {
        {0, 0, {200 << 16, 0, 10 << 16}},
        {256, 512, {200 << 16, 0, 10 << 16}},               // only the 8-bit fractions count
        {255, 0, {(51200 - 255 * 200) << 8, (255 * 255) << 8, 10 << 16}},
        {0, 128, {150 << 16, 0, 10 << 16}},   // 200 x 256 x 256 + 128 (100 - 200) x 256
        {64, 0, {(51200 - 64 * 200) << 8, (64 * 255) << 8, 10 << 16}},        // 150.0, 63.75
        // a = 51200 - 128 x 200 = 25600, b = 25600 - 128 x 50 = 19200: 25600 x 256 - 128 x 6400
        {128, 128, {25600 * 256 - 128 * 6400, 32640 * 256, 10 << 16}},
        // a = 51200 - 255 x 200 = 200, b = 25600 - 255 x 50 = 12850: 200 x 256 + 255 x 12650
        {255, 255, {3276950, 65025 * 256, 10 << 16}},
    };
    for (const Case& c : cases) {
        const wVoxelRGB got = vox->CalculCouleur(c.fx, c.fy, p0, p1, p2, p3);
        EXPECT_EQ(got.r, c.want.r) << c.fx << "," << c.fy;
        EXPECT_EQ(got.g, c.want.g) << c.fx << "," << c.fy;
        EXPECT_EQ(got.b, c.want.b) << c.fx << "," << c.fy;
    }
}
