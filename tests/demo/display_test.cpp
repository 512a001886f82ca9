#include <gtest/gtest.h>

#include "demo/wdd.h"
#include "gfx/wsurface16.h"
#include "platform/screen.h"
#include "support/test_window.h"

namespace {
// A display opened on SDL's dummy driver, closed again at the end of the test.
struct OpenDisplay {
    wDD d;
    explicit OpenDisplay(int w, int h) {
        void* win = TestWindow();
        EXPECT_NE(win, nullptr);
        EXPECT_EQ(d.Init(w, h, 32, win), 0);
    }
    ~OpenDisplay() { d.Close(); }
    uint32_t Screen(int x, int y) {
        d.Lock();
        return d.desc.lpSurface[y * d.x + x];
    }
};

wSurface32 FilledFrame() {
    wSurface32 f(512, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 512; x++) f.bits[y * 512 + x] = wPixel32::FromWord(0x80000000u | (y << 12) | x);
    return f;
}
}

TEST(Display, PlacementAndUntouchedBorders) {
    struct Mode { int w, h, left, top; } modes[] = {{512, 384, 0, 64}, {640, 480, 64, 112}};
    wSurface32 frame = FilledFrame();
    for (const Mode& m : modes) {
        OpenDisplay o(m.w, m.h);
        o.d.Run(&frame);
        for (int y = 0; y < m.h; y++)
            for (int x = 0; x < m.w; x++) {
                bool inside = x >= m.left && x < m.left + 512 && y >= m.top && y < m.top + 256;
                uint32_t want = inside ? frame.bits[(y - m.top) * 512 + (x - m.left)].Word() : 0u;
                ASSERT_EQ(o.Screen(x, y), want) << m.w << "x" << m.h << " at " << x << "," << y;
            }
    }
}

// A display that is not open must not even try to lock the screen. Every attempt uses up one of
// the failures queued through the screen's test seam; when none was used, a full Lock on an open
// display still meets all of them and gives up.
TEST(Display, RunBeforeInitAndAfterCloseDoNothing) {
    wSurface32 frame = FilledFrame();
    struct Case {
        const char* what;
        void (*run)(const wSurface32& frame);
    } cases[] = {
        {"never opened",
         [](const wSurface32& f) {
             wDD fresh;
             fresh.Run(&f);
             EXPECT_EQ(fresh.desc.lpSurface, nullptr);
             fresh.Close();
             fresh.Close();
         }},
        {"closed",
         [](const wSurface32& f) {
             OpenDisplay o(512, 384);
             o.d.Close();
             o.d.Run(&f);
             EXPECT_FALSE(o.d.primary);
             o.d.Close();   // twice is harmless
         }},
    };
    for (const Case& c : cases) {
        platform::ScreenFailNextLocks(wDD::kLockAttempts, false);
        c.run(frame);
        OpenDisplay probe(512, 384);
        EXPECT_EQ(probe.d.Lock(), 1) << c.what << ": the screen was locked";
        platform::ScreenFailNextLocks(0, false);
    }
}

TEST(Display, LockGivesUpAfter1001Attempts) {
    OpenDisplay o(512, 384);
    platform::ScreenFailNextLocks(1000, true);   // the 1001st attempt succeeds
    EXPECT_EQ(o.d.Lock(), 0);
    platform::ScreenFailNextLocks(1001, false);
    EXPECT_EQ(o.d.Lock(), 1);

    // A frame that cannot be locked is not shown; the next one is.
    wSurface32 frame = FilledFrame();
    platform::ScreenFailNextLocks(1001, true);
    o.d.Run(&frame);
    EXPECT_EQ(o.Screen(0, 64), 0u);
    o.d.Run(&frame);
    EXPECT_EQ(o.Screen(0, 64), frame.bits[0].Word());
}

TEST(Display, RefusesFramesSmallerThan512x256) {
    OpenDisplay o(512, 384);
    wSurface32 small(16, 16);
    small.bits[0] = wPixel32::FromWord(0xFFFFFFFF);
    o.d.Run(&small);
    EXPECT_EQ(o.Screen(0, 64), 0u);
}
