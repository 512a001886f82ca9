// Whole frames through the drawers: texture span kernels equal to their references, a pinned
// frame checksum (with the frame kept as a TGA to look at), and wild triangles that must never
// touch memory outside the destination.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "3d2/raster_support.h"
#include "gfx/kernels_texspan.h"
#include "gfx/surface_checksum.h"
#include "support/random_buffers.h"
#include "support/shots.h"

namespace {
using SpanCall = void (*)(bool ref, wPixel32* dst, int n, TexWalk a, TexWalk b);

// Runs the reference and the SSE2 kernel on identical copies of an 80-pixel buffer, for every
// length 0 to 70 at offsets 0 to 3, and compares the whole buffer. Any pixel written outside the
// span, or written differently, shows up. The first walk's third field is shifted right by 0, 8,
// 16 or 24 to vary its size. The second walk runs over a 65536-pixel buffer, with a third field
// masked to 16 bits and a fifth field of 2^32 - 300.
void ExpectSpansEqual(SpanCall call) {
    const wSurface32 t1 = TestTexture();
    const std::vector<wPixel32> t2 = EdgyPixels(65536, 3);
    // A fixed seed gives the same walks on every run, so a failure repeats.
    uint32_t s = 99;
    for (int n = 0; n <= 70; n++)
        for (int off = 0; off < 4; off++) {
            std::vector<wPixel32> a = EdgyPixels(80, n * 4 + off), b = a;
            TexWalk w1{t1.bits, TestRandom(s), TestRandom(s), TestRandom(s) >> (TestRandom(s) & 24),
                       TestRandom(s)};
            TexWalk w2{t2.data(), TestRandom(s), TestRandom(s), TestRandom(s) & 0xFFFF, 0u - 300u};
            call(true, a.data() + off, n, w1, w2);
            call(false, b.data() + off, n, w1, w2);
            ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size() * 4), 0) << n << " " << off;
        }
}

// The scene's textures; the render functions of a render list would take them from the list.
const wSurface32& Texture1() {
    // Built once on first use and shared by every draw in the process.
    static const wSurface32 t = TestTexture();
    return t;
}
const wSurface32& Texture2() {
    static wSurface32 t(256, 256);
    // The checkerboard is filled on the first call only: squares of 32 pixels alternating purple
    // and green.
    static bool made = false;
    if (!made) {
        for (int y = 0; y < 256; y++)
            for (int x = 0; x < 256; x++) t.Row(y)[x] = ((x / 32 + y / 32) & 1) ? wRGB(90, 0, 120) : wRGB(0, 60, 0);
        made = true;
    }
    return t;
}
// These adaptors fit the w3dRenderFunc signature: the item is cast back to the polygon that was
// queued and drawn with the scene's fixed textures.
void DrawTex(w3dItem* i) { static_cast<w3dPolygon*>(i)->DrawTexture(&Texture1()); }
void DrawTexAdds(w3dItem* i) { static_cast<w3dPolygon*>(i)->DrawTextureAdds(&Texture2()); }
void DrawTwo(w3dItem* i) { static_cast<w3dPolygon*>(i)->DrawMultiTextureAddsAdds(&Texture1(), &Texture2()); }

// A few overlapping triangles in every filled mode, sorted by key and drawn back to front.
struct TestScene {
    static constexpr int kCount = 6;
    // Drawn farthest first: the two-texture triangle, the flats, then textures, the wire last.
    static constexpr float kDepth[kCount] = {12, 16, 11, 20, 18, 5};
    w3dPointPoly pts[kCount][3];
    w3dPolygon polys[kCount];
    TestScene() {
        const float v[kCount][6] = {
            {40, 20, 300, 60, 60, 230},   {200, 10, 480, 40, 260, 250}, {100, 100, 400, 120, 150, 250},
            {-50, 180, 200, 200, 20, 300}, {300, -40, 520, 100, 420, 200}, {250, 90, 350, 80, 300, 180},
        };
        const w3dRenderFunc modes[kCount] = {DrawTex, w3dDrawFlat, DrawTexAdds, DrawTwo, w3dDrawFlatAdds,
                                             w3dDrawFilaire};
        const wPixel32 colors[kCount] = {{0, 0, 0, 0},     {40, 160, 220, 255}, {0, 0, 0, 0},
                                         {0, 0, 0, 0},     {90, 30, 10, 0},     {255, 255, 255, 255}};
        for (int i = 0; i < kCount; i++) {
            w3dPolygon& t = polys[i];
            for (int k = 0; k < 3; k++) {
                // Screen positions are 16.16 fixed point; the extra 12345 on y keeps every vertex
                // off a whole pixel row.
                pts[i][k].sx = int(v[i][2 * k] * 65536);
                pts[i][k].sy = int(v[i][2 * k + 1] * 65536) + 12345;
                pts[i][k].tpos = vector(0, 0, kDepth[i]);
                t.p[k] = &pts[i][k];
                // The coordinates depend on i, so each textured triangle samples a different part
                // of its texture.
                t.tex1u[k] = k == 1 ? (1 << 24) + 777 * i : 3000 * i;
                t.tex1v[k] = k == 2 ? (3 << 23) : -5000 * i;
                t.tex2u[k] = t.tex1v[k] / 2;
                t.tex2v[k] = t.tex1u[k] * 2;
            }
            t.RenderFunc = modes[i];
            t.color = colors[i];
            // Sorting compares only this key, three times the depth of the first vertex.
            t.key = 3 * int(pts[i][0].tpos.z);
        }
    }
    void Draw() {
        // The shared list is unlocked before locking, so every Draw takes a fresh lock whatever
        // state an earlier test left it in.
        info3d.sortList.Unlock();
        info3d.sortList.Lock();
        for (auto& t : polys) info3d.sortList.AddItem(&t);
        info3d.sortList.Sort();
        info3d.sortList.Draw();
        info3d.sortList.Unlock();
    }
};

}  // namespace

TEST(RasterFrames, TextureSpanKernelsEqualTheirReferences) {
    ExpectSpansEqual([](bool ref, wPixel32* d, int n, TexWalk a, TexWalk) {
        ref ? TexSpan_ref(d, n, a) : TexSpan_sse2(d, n, a);
    });
    ExpectSpansEqual([](bool ref, wPixel32* d, int n, TexWalk a, TexWalk) {
        ref ? TexAddsSpan_ref(d, n, a) : TexAddsSpan_sse2(d, n, a);
    });
    ExpectSpansEqual([](bool ref, wPixel32* d, int n, TexWalk a, TexWalk b) {
        ref ? TexTexAddsSpan_ref(d, n, a, b) : TexTexAddsSpan_sse2(d, n, a, b);
    });
}

TEST(RasterFrames, SortedSceneHasAStableChecksum) {
    wSurface32 frame(512, 256);
    Fill(frame, 0xFF202020);
    UseDestination(frame);
    TestScene scene;
    scene.Draw();
    SaveShot(frame, "raster_scene");
    // A change in any drawer, in the sort order or in the scene changes this checksum; the saved
    // shot shows what the frame looks like now.
    EXPECT_EQ(SurfaceChecksum(frame), 0x1e6a22b4725bb947ull);
}

TEST(RasterFrames, WildTrianglesStayInsideTheDestination) {
    // The destination is a window inside a larger surface; everything around it must keep its
    // sentinel whatever the vertices hold.
    wSurface32 outer(300, 200);
    Fill(outer, 0x5A5A5A5A);
    // The window covers x 20 to 269 and y 30 to 169 of the outer surface, which the check at the
    // end bears out. That makes it 250 by 140 pixels.
    wSurface32 dest = wSurface32Window(outer, 20, 30, 270, 170);
    UseDestination(dest);
    // The extremes mix the int limits, values just around zero and one pixel, and the window's own
    // width and height in 16.16.
    const int32_t extremes[] = {INT32_MIN, INT32_MIN + 1, -2000000000, -65536, -1, 0, 1, 65535,
                                250 << 16, 140 << 16, 1 << 30, INT32_MAX};
    const w3dRenderFunc modes[] = {w3dDrawFilaire, w3dDrawFlat, w3dDrawFlatAdds, DrawTex, DrawTexAdds, DrawTwo};
    uint32_t s = 7;
    for (int n = 0; n < 20000; n++) {
        w3dPointPoly pt[3];
        w3dPolygon t;
        for (int k = 0; k < 3; k++) {
            const uint32_t r = TestRandom(s);
            // Half the vertices take extremes. The rest lie between -200 and 600 pixels across and
            // -200 and 400 down, with a random fraction, so they often straddle the window's
            // edges.
            if (r & 1) {
                pt[k].sx = extremes[(r >> 4) % 12];
                pt[k].sy = extremes[(r >> 12) % 12];
            } else {
                pt[k].sx = int32_t((TestRandom(s) % 800) << 16) - (200 << 16) + int32_t(TestRandom(s) & 0xFFFF);
                pt[k].sy = int32_t((TestRandom(s) % 600) << 16) - (200 << 16) + int32_t(TestRandom(s) & 0xFFFF);
            }
            // One vertex in four on average gets a NaN depth.
            pt[k].tpos = vector(0, 0, (r & 0x300) == 0x300 ? NAN : 2.0f);
            t.p[k] = &pt[k];
            t.tex1u[k] = int32_t(TestRandom(s));
            t.tex1v[k] = int32_t(TestRandom(s));
            // Shifting by 0 to 31 bits spreads the second texture's u over every magnitude.
            t.tex2u[k] = int32_t(TestRandom(s) >> (r & 31));
            t.tex2v[k] = int32_t(TestRandom(s));
        }
        t.side = (n & 1) != 0;
        t.color = wPixel32::FromWord(TestRandom(s));
        // The six modes take turns, so each sees over 3000 triangles, on both sides.
        modes[n % 6](&t);
    }
    int touched = 0;
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 300; x++) {
            const bool inside = x >= 20 && x < 270 && y >= 30 && y < 170;
            if (!inside) ASSERT_EQ(outer.Row(y)[x].Word(), 0x5A5A5A5Au) << x << "," << y;
            else touched += outer.Row(y)[x].Word() != 0x5A5A5A5Au;
        }
    // At least one pixel inside must change, so the test cannot pass merely by drawing nothing.
    EXPECT_GT(touched, 0);
}
