#include "gfx/filament.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "fx_fixtures.h"
#include "gfx/surface_checksum.h"
#include "gfx/wsurface16.h"
#include "support/shots.h"

namespace {
wSurface32 Flat(int w, int h, wPixel32 c) {
    wSurface32 s(w, h);
    s.SetColor(c);
    return s;
}

// The bytes of column x, top to bottom (blue only: the fixtures are grey).
std::vector<int> Column(const wSurface32& s, int x) {
    std::vector<int> v;
    for (int y = 0; y < s.height; y++) v.push_back(s.Row(y)[x].b);
    return v;
}

// How many of the three strands cover each row, for strands starting at the given rows.
std::vector<int> Cover(int rows, int height, std::initializer_list<int> tops, int value, int base = 0) {
    std::vector<int> v(size_t(rows), base);
    for (int top : tops)
        for (int y = top; y < top + height; y++)
            if (y >= 0 && y < rows) v[size_t(y)] = std::min(255, v[size_t(y)] + value);
    return v;
}
}  // namespace

// Time 0, a 32-row filament: column 0 has angle0 = 0, angle = 0, diam = 17 and e = -16, so the
// strands start at rows 112, 127 and 98 (e2 = trunc(-1.28), e3 = trunc(-30.72)). Three adds of
// 100 at one row saturate at 255.
TEST(Filament, StrandsOfColumnZeroAtTimeZero) {
    wSurface32 fil = Flat(1, 32, wRGB(100, 100, 100, 100));
    fx::GuardedFrame f(1, 256);
    wFilament().Run(&f.frame, &fil, 0.0f);
    EXPECT_EQ(Column(f.frame, 0), Cover(256, 32, {112, 127, 98}, 100));
    EXPECT_EQ(f.frame.Row(128)[0].Word(), 0xFFFFFFFFu);
}

// Over the columns of the narrower of the two only.
TEST(Filament, DrawsOverTheNarrowerWidth) {
    struct Case { int destWidth, filamentWidth, drawn; } cases[] = {{8, 16, 8}, {16, 4, 4}, {5, 5, 5}};
    for (const Case& c : cases) {
        wSurface32 fil = Flat(c.filamentWidth, 20, wRGB(9, 9, 9, 9));
        fx::GuardedFrame f(c.destWidth, 256);
        wFilament().Run(&f.frame, &fil, 0.4f);
        EXPECT_EQ(f.Trampled(), 0);
        for (int x = 0; x < c.destWidth; x++)
            EXPECT_EQ(fx::CountNonBlack(wSurface32Window(f.frame, x, 0, x + 1, 256)) > 0, x < c.drawn)
                << c.destWidth << " " << c.filamentWidth << " column " << x;
    }
}

// The tube is drawn under the strands where cos(angle0) >= 0 (column 0 at time 0: angle0 = 0)
// and over them where it is negative (time 2: angle0 = 2 at column 0).
TEST(Filament, TubeHidesOrIsHiddenByTheStrands) {
    wSurface32 fil = Flat(1, 32, wRGB(1, 1, 1, 1));
    wSurface32 tube = Flat(1, 64, wRGB(100, 100, 100, 100));
    fx::GuardedFrame behind(1, 256), front(1, 256);
    wFilament().Run(&behind.frame, &tube, &fil, 0.0f);
    wFilament().Run(&front.frame, &tube, &fil, 2.0f);
    std::vector<int> b = Column(behind.frame, 0), f = Column(front.frame, 0);
    int over = 0;
    for (int y = 96; y < 160; y++) {
        EXPECT_EQ(f[size_t(y)], 100) << y;   // the tube covers everything in its rows
        over += b[size_t(y)] > 100;          // strands added on top of the tube
    }
    EXPECT_GT(over, 0);
    // Strand rows outside the tube are there in both.
    EXPECT_GT(fx::CountNonBlack(wSurface32Window(front.frame, 0, 0, 1, 96)) +
                  fx::CountNonBlack(wSurface32Window(front.frame, 0, 160, 1, 256)),
              0);
}

// Images larger than the frame holds, a short destination and a narrow tube are clipped.
TEST(Filament, OversizedImagesStayInsideTheDestination) {
    struct Case { int destW, destH, filW, filH, tubeW, tubeH; } cases[] = {
        {512, 256, 512, 200, 0, 0}, {512, 256, 512, 120, 512, 300}, {512, 100, 512, 32, 512, 64},
        {512, 256, 512, 32, 10, 64}, {64, 1, 600, 400, 600, 400}, {512, 256, 512, 1, 512, 1}};
    for (const Case& c : cases)
        for (float time : {0.0f, 0.7f, 3.1f, 1e9f, NAN}) {
            wSurface32 fil = fx::FilamentImage(c.filW, c.filH);
            wSurface32 tube = fx::TubeImage(c.tubeW, c.tubeH);
            fx::GuardedFrame f(c.destW, c.destH);
            if (c.tubeW)
                wFilament().Run(&f.frame, &tube, &fil, time);
            else
                wFilament().Run(&f.frame, &fil, time);
            EXPECT_EQ(f.Trampled(), 0) << c.filH << " " << c.tubeH << " t=" << time;
        }
}

TEST(Filament, MissingOrEmptySurfacesDrawNothing) {
    wSurface32 fil = Flat(8, 8, wRGB(5, 5, 5)), empty;
    fx::GuardedFrame f(8, 256);
    wFilament w;
    w.Run(&f.frame, nullptr, 0);
    w.Run(&f.frame, &empty, 0);
    w.Run(nullptr, &fil, 0);
    w.Run(&empty, &fil, 0);
    w.Run(nullptr, &fil, &fil, 0);
    EXPECT_EQ(fx::CountNonBlack(f.frame), 0);
    w.Run(&f.frame, nullptr, &fil, 0);   // no tube: the strands alone
    EXPECT_GT(fx::CountNonBlack(f.frame), 0);
    EXPECT_EQ(f.Trampled(), 0);
}

TEST(Filament, FullFramesAreStable) {
    wSurface32 fil = fx::FilamentImage(512, 32), tube = fx::TubeImage(512, 64);
    // Pinned: they change only when a change to the drawing is meant.
    const uint64_t want[2] = {0xa00f3101296db48full, 0x95e447fb65e6741eull};
    for (bool withTube : {false, true}) {
        uint64_t sums[2];
        for (uint64_t& sum : sums) {
            fx::GuardedFrame f;
            if (withTube)
                wFilament().Run(&f.frame, &tube, &fil, 1.1f);
            else
                wFilament().Run(&f.frame, &fil, 1.1f);
            EXPECT_EQ(f.Trampled(), 0);
            sum = SurfaceChecksum(f.frame);
            if (&sum == &sums[0]) SaveShot(f.frame, withTube ? "filament_tube" : "filament");
        }
        EXPECT_EQ(sums[0], sums[1]);
        EXPECT_EQ(sums[0], want[withTube]) << std::hex << sums[0];
    }
}

// A filament or tube that is a view into the frame one column along: column i reads column
// i + 1, which, column after column, is not drawn yet. The frame comes out as with pristine
// copies of the views, whatever order the columns are walked in.
TEST(Filament, ViewsIntoTheFrameReadItBeforeItIsDrawn) {
    auto frameWithStrands = [] {
        wSurface32 f(64, 256);
        const wSurface32 strands = fx::FilamentImage(64, 256);
        for (int y = 0; y < 256; y++)
            for (int x = 0; x < 64; x++)
                f.Row(y)[x] = y >= 100 && y < 164 ? strands.Row(y)[x] : wRGB(3, 2, 1);
        return f;
    };
    auto copyOf = [](const wSurface32& s) {
        wSurface32 c(s.width, s.height);
        c.Copy(s, 0, 0);
        return c;
    };
    for (bool viewIsTube : {false, true})
        for (float time : {0.0f, 0.9f, 2.6f}) {
            wSurface32 shared = frameWithStrands(), apart = frameWithStrands();
            wSurface32 filView = wSurface32Window(shared, 1, 110, 64, 150);
            wSurface32 tubeView = wSurface32Window(shared, 1, 100, 64, 164);
            wSurface32 filCopy = copyOf(filView), tubeCopy = copyOf(tubeView);
            if (viewIsTube) {
                wFilament().Run(&shared, &tubeView, &filCopy, time);
                wFilament().Run(&apart, &tubeCopy, &filCopy, time);
            } else {
                wFilament().Run(&shared, &filView, time);
                wFilament().Run(&apart, &filCopy, time);
            }
            EXPECT_EQ(SurfaceChecksum(shared), SurfaceChecksum(apart)) << "tube view " << viewIsTube << " t=" << time;
        }
}
