#include "gfx/tunnel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "fx_fixtures.h"
#include "gfx/gridmap_rows.h"
#include "gfx/surface_checksum.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/shots.h"

namespace {
struct Node {
    int u, v, i;
};

Node NodeAt(const wTunnel& t, int x, int y) {
    int off = y * t.Grille->nx + x;
    return {t.Grille->u[off], t.Grille->v[off], t.Intensite[size_t(off)]};
}

// Computes every node of a tunnel the way Run does, without drawing.
void Trace(wTunnel& t, float fov, float ax, float ay, float az, float transz) {
    wSurface32 empty;
    t.Run(&empty, 0.0f, fov, ax, ay, az, transz);
}
}  // namespace

TEST(Tunnel, GridSizeFollowsTailleGrille) {
    wSurface32 tex = fx::BrickTexture();
    struct Case { char taille; int pas, nodes; } cases[] = {
        {8, 8, 65 * 33}, {16, 16, 33 * 17}, {0, 16, 33 * 17}, {12, 16, 33 * 17}, {-8, 16, 33 * 17}};
    for (const Case& c : cases) {
        wTunnel t;
        t.Init(&tex, c.taille);
        EXPECT_EQ(t.Grille->pas, c.pas) << int(c.taille);
        EXPECT_EQ(t.Intensite.size(), size_t(c.nodes)) << int(c.taille);
    }
}

TEST(Tunnel, CentreNodeLooksDownTheAxisAndIsBlack) {
    wSurface32 tex = fx::BrickTexture();
    for (char taille : {char(8), char(16)})
        for (float fov : {0.1f, 0.25f, 1.0f, 2.0f, 5.0f}) {
            wTunnel t;
            t.Init(&tex, taille);
            Trace(t, fov, 0, 0, 0, 37.0f);
            int pas = t.Grille->pas;
            Node n = NodeAt(t, 256 / pas, 128 / pas);
            EXPECT_EQ(n.u, 0) << int(taille) << " " << fov;
            EXPECT_EQ(n.v, 0);
            EXPECT_EQ(n.i, 0);
        }
}

TEST(Tunnel, FovIsClampedAndKeptClamped) {
    wSurface32 tex = fx::BrickTexture();
    struct Case { float given, kept; } cases[] = {{5.0f, 2.0f}, {0.1f, 0.25f}, {-3.0f, 0.25f}, {1.5f, 1.5f}};
    for (const Case& c : cases) {
        wTunnel a, b;
        a.Init(&tex, 16);
        b.Init(&tex, 16);
        Trace(a, c.given, 10, 20, 30, 5.0f);
        Trace(b, c.kept, 10, 20, 30, 5.0f);
        EXPECT_EQ(a.Fov, c.kept);
        for (int k = 0; k < a.Grille->Count(); k++) {
            ASSERT_EQ(a.Grille->u[k], b.Grille->u[k]) << c.given << " node " << k;
            ASSERT_EQ(a.Grille->v[k], b.Grille->v[k]);
            ASSERT_EQ(a.Intensite[size_t(k)], b.Intensite[size_t(k)]);
        }
    }
}

TEST(Tunnel, TimeChangesNothing) {
    wSurface32 tex = fx::BrickTexture();
    wTunnel t;
    t.Init(&tex, 8);
    fx::GuardedFrame a, b;
    t.Run(&a.frame, 0.0f, 1.0f, 3, 7, 11, 250.0f);
    t.Run(&b.frame, 12345.0f, 1.0f, 3, 7, 11, 250.0f);
    EXPECT_EQ(SurfaceChecksum(a.frame), SurfaceChecksum(b.frame));
}

// With all angles 0 the rotation is the identity, so node rows y and ny-1-y see mirrored rays:
// the angle around the axis is taken as its absolute value.
TEST(Tunnel, TopHalfMirrorsBottomHalf) {
    wSurface32 tex = fx::BrickTexture();
    wTunnel t;
    t.Init(&tex, 16);
    Trace(t, 1.0f, 0, 0, 0, 100.0f);
    int nx = t.Grille->nx, ny = t.Grille->ny;
    for (int y = 0; y < ny; y++)
        for (int x = 0; x < nx; x++) {
            Node a = NodeAt(t, x, y), b = NodeAt(t, x, ny - 1 - y);
            ASSERT_EQ(a.u, b.u) << x << "," << y;
            ASSERT_EQ(a.v, b.v) << x << "," << y;
            ASSERT_EQ(a.i, b.i) << x << "," << y;
        }
}

TEST(Tunnel, DepthFadesToBlackAt2000) {
    wSurface32 tex = fx::BrickTexture();
    wTunnel t;
    t.Init(&tex, 16);
    // At fov 2 the node beside the centre meets the wall about 4096 units ahead: black.
    Trace(t, 2.0f, 0, 0, 0, 0.0f);
    EXPECT_EQ(NodeAt(t, 17, 8).i, 0);
    // A quarter turn about y points the centre ray at the wall beside the camera: depth 0.
    Trace(t, 1.0f, 0, 64, 0, 0.0f);
    EXPECT_EQ(NodeAt(t, 16, 8).i, 255);
    // Every lit node: the brightness falls by 255 over 2000 units of depth.
    Trace(t, 0.5f, 0, 0, 0, 0.0f);
    for (int y = 0; y < t.Grille->ny; y++)
        for (int x = 0; x < t.Grille->nx; x++) {
            Node n = NodeAt(t, x, y);
            if (n.i == 0) continue;
            double depth = n.u / (256.0 * 0.6);
            EXPECT_NEAR(n.i, 255.0 - depth * 255.0 / 2000.0, 1.01) << x << "," << y;
        }
}

TEST(Tunnel, MovingAlongTheAxisScrollsTheWall) {
    wSurface32 tex = fx::BrickTexture();
    wTunnel a, b;
    a.Init(&tex, 16);
    b.Init(&tex, 16);
    Trace(a, 1.0f, 0, 0, 0, 100.0f);
    Trace(b, 1.0f, 0, 0, 0, 101.0f);
    int lit = 0;
    for (int k = 0; k < a.Grille->Count(); k++) {
        if (a.Intensite[size_t(k)] == 0) continue;
        lit++;
        // 0.6 texel per unit, in 8.8 fixed point.
        EXPECT_NEAR(b.Grille->u[k] - a.Grille->u[k], 0.6 * 256, 1.0) << k;
        EXPECT_EQ(b.Grille->v[k], a.Grille->v[k]) << k;
    }
    EXPECT_GT(lit, 400);
}

// The rotation is the 3D engine's, written out with the tunnel's signs.
TEST(Tunnel, RotationMatchesItsTable) {
    for (vector a : {vector(0.3f, -1.1f, 2.0f), vector(-2.5f, 0.7f, -0.2f)}) {
        matrice m(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        wTunnel::lwmatcalctun(m, a);
        // volatile: the compiler must not fold the sines with its own (differently rounded) maths.
        volatile double ax = a.x, ay = a.y, az = a.z;
        double cp = float(std::cos(ax)), sp = float(std::sin(ax));
        double ch = float(std::cos(-ay)), sh = float(std::sin(-ay));
        double cb = float(std::cos(az)), sb = float(std::sin(az));
        float want[9] = {float(cb * ch - sb * sp * sh), float(-sb * ch - cb * sp * sh), float(-sh * cp),
                         float(sb * cp), float(cb * cp), float(-sp),
                         float(cb * sh + sb * sp * ch), float(-sb * sh + cb * sp * ch), float(ch * cp)};
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++) EXPECT_EQ(m.m[r * 4 + c], want[r * 3 + c]) << r << "," << c;
    }
}

TEST(Tunnel, WideTextureIsReadWithRows256ApartOnBothCellSizes) {
    // A 512x256 picture. At each node's pixel (the first pixel of its cell) the frame holds the
    // texel the node names, darkened by the node's brightness: 16-pixel cells read index
    // ((v >> 8) & 255) * 256 + ((u >> 8) & 255), 8-pixel cells (v & 511 * 256) + ((u >> 8) & 511),
    // wrapping past the 131072 pixels.
    wSurface32 wide(512, 256);
    for (int k = 0; k < 512 * 256; k++)
        wide.bits[k] = wRGB(uint8_t(k * 7), uint8_t(k >> 5), uint8_t((k >> 9) * 13), 255);
    CatchFatal noFatal;
    for (char pas : {char(16), char(8)}) {
        wTunnel t;
        t.Init(&wide, pas);
        fx::GuardedFrame f;
        t.Run(&f.frame, 0.0f, 1.0f, 0.0f, 0.0f, 20.0f, 300.0f);
        EXPECT_EQ(f.Trampled(), 0);
        int checked = 0;
        for (int y = 0; y + 1 < t.Grille->ny; y++)
            for (int x = 0; x + 1 < t.Grille->nx; x++) {
                Node n = NodeAt(t, x, y);
                uint32_t u = uint32_t(n.u), v = uint32_t(n.v);
                uint32_t index = pas == 16 ? ((v >> 8) & 255) * 256 + ((u >> 8) & 255)
                                           : (v & (511 * 256)) + ((uint32_t(n.u >> 8)) & 511);
                wPixel32 want = ScalePixel_ref(wide.bits[index % (512 * 256)], LevelWord(unsigned(n.i)));
                ASSERT_EQ(f.frame.Row(y * pas)[x * pas].Word(), want.Word()) << int(pas) << " node " << x << "," << y;
                checked += n.i > 0;
            }
        EXPECT_GT(checked, 300) << int(pas);
    }
}

TEST(Tunnel, SmallMissingAndWindowTexturesPlayInsideTheirPixels) {
    // Green textures inside red surroundings: a red byte in the frame is a read outside.
    CatchFatal noFatal;
    wSurface32 parent(600, 400);
    for (int k = 0; k < 600 * 400; k++) parent.bits[k] = wRGB(255, 0, 0, 0);
    wSurface32 tall(128, 400);
    for (int k = 0; k < 128 * 400; k++) tall.bits[k] = wRGB(255, 0, 0, 0);
    wSurface32 textures[] = {wSurface32Window(tall, 0, 0, 128, 128),      // one 16K-pixel array
                             wSurface32Window(parent, 10, 20, 300, 220),  // a window view
                             wSurface32Window(parent, 64, 32, 192, 96)};
    for (wSurface32& tex : textures)
        for (int y = 0; y < tex.height; y++)
            for (int x = 0; x < tex.width; x++) tex.Row(y)[x] = wRGB(0, uint8_t(100 + (x ^ y) % 150), 0, 0);
    for (char pas : {char(8), char(16)}) {
        for (wSurface32& tex : textures) {
            wTunnel t;
            t.Init(&tex, pas);
            fx::GuardedFrame f;
            t.Run(&f.frame, 0.0f, 1.0f, 3.0f, 0.0f, 20.0f, 300.0f);
            EXPECT_EQ(f.Trampled(), 0);
            int lit = 0;
            for (int y = 0; y < 256; y++)
                for (int x = 0; x < 512; x++) {
                    const wPixel32 p = f.frame.Row(y)[x];
                    ASSERT_EQ(p.r, 0) << tex.width << "x" << tex.height << " cell " << int(pas) << " at " << x << "," << y;
                    lit += p.g > 0;
                }
            EXPECT_GT(lit, 100000) << tex.width << "x" << tex.height;
        }
        // No texture, or one without pixels: the rays are traced, nothing is drawn.
        wSurface32 empty;
        for (wSurface32* tex : {&empty, static_cast<wSurface32*>(nullptr)}) {
            wTunnel t;
            t.Init(tex, pas);
            fx::GuardedFrame f;
            t.Run(&f.frame, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
            EXPECT_EQ(fx::CountNonBlack(f.frame), 0);
        }
    }
}

TEST(Tunnel, RunBeforeInitOrWithoutDestinationDrawsNothing) {
    wTunnel t;
    fx::GuardedFrame f;
    t.Run(&f.frame, 0, 1.0f, 0, 0, 0, 0);
    EXPECT_EQ(fx::CountNonBlack(f.frame), 0);
    wSurface32 tex = fx::BrickTexture();
    t.Init(&tex, 16);
    t.Run(nullptr, 0, 1.0f, 0, 0, 0, 0);
}

TEST(Tunnel, OddArgumentsStayInsideTheDestination) {
    wSurface32 tex = fx::BrickTexture();
    const float inf = INFINITY, nan = NAN;
    struct Case { float fov, ax, ay, az, transz; } cases[] = {
        {nan, 0, 0, 0, 0}, {1, nan, 0, 0, 0}, {1, 0, 0, 0, inf}, {1, 0, 0, 0, -1e30f},
        {1, 1e9f, -1e9f, 3e8f, 1e7f}, {inf, 64, 64, 64, 0}};
    for (char taille : {char(8), char(16)})
        for (const Case& c : cases) {
            wTunnel t;
            t.Init(&tex, taille);
            for (int w : {512, 100}) {
                fx::GuardedFrame f(w, w / 4);
                t.Run(&f.frame, 0, c.fov, c.ax, c.ay, c.az, c.transz);
                EXPECT_EQ(f.Trampled(), 0);
            }
        }
}

TEST(Tunnel, FullFrameIsStable) {
    wSurface32 tex = fx::BrickTexture();
    // The pinned sums change only when a change to the drawing is meant.
    struct Case { char taille; const char* shot; uint64_t sum; } cases[] = {
        {16, "tunnel", 0x6ab08e7864f584e9ull}, {8, "tunnel8", 0x8f75158e6f658fa3ull}};
    for (const Case& c : cases) {
        uint64_t sums[2];
        for (uint64_t& sum : sums) {
            wTunnel t;
            t.Init(&tex, c.taille);
            fx::GuardedFrame f;
            t.Run(&f.frame, 0.0f, 1.0f, 0.0f, 0.0f, 20.0f, 300.0f);
            EXPECT_EQ(f.Trampled(), 0);
            sum = SurfaceChecksum(f.frame);
            if (&sum == &sums[0]) SaveShot(f.frame, c.shot);
        }
        EXPECT_EQ(sums[0], sums[1]);
        EXPECT_EQ(sums[0], c.sum) << c.shot << std::hex << " " << sums[0];
    }
}
