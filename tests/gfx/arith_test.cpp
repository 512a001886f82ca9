/*
 * Checks the wSurface32 fill, saturating add, product, trail and gradient kernels, and the column
 * forms that take raw pixel pointers and strides. The helpers build one-row surfaces of grey
 * pixels and read back one byte of each pixel, so each case states its expected bytes directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gfx/kernels_add.h"
#include "gfx/kernels_gradient.h"
#include "gfx/wsurface16.h"

namespace {
wPixel32 Grey(uint8_t v) { return wPixel32{v, v, v, v}; }

wSurface32 Row(std::vector<uint8_t> values) {
    wSurface32 s(int(values.size()), 1);
    for (size_t i = 0; i < values.size(); i++) s.bits[i] = Grey(values[i]);
    return s;
}

std::vector<int> Bytes(const wSurface32& s, int channel) {
    std::vector<int> v;
    // Indexes the pixel's bytes in memory order, so channel is a byte offset within the pixel
    // rather than a named field.
    for (int i = 0; i < s.width; i++) v.push_back(reinterpret_cast<const uint8_t*>(&s.bits[i])[channel]);
    return v;
}
}  // namespace

TEST(Fills, SetColorFillsAViewOnly) {
    wSurface32 parent(6, 4);
    parent.SetColor(Grey(1));
    // The window covers columns 1 to 3 and rows 1 to 2, a 3 by 2 area, so six parent pixels become
    // 9; the right and bottom bounds are exclusive.
    wSurface32Window(parent, 1, 1, 4, 3).SetColor(Grey(9));
    int nines = 0;
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 6; x++) nines += parent.Row(y)[x].b == 9;
    EXPECT_EQ(nines, 6);
    wSurface32 empty;
    empty.SetColor(Grey(3));   // nothing to fill, no crash
    wSurface32Window(parent, 2, 2, 2, 4).SetColor(Grey(3));
    EXPECT_EQ(parent.Row(2)[2].b, 9);
}

TEST(Fills, FillSpanStaysInsideItsRow) {
    wSurface32 s(4, 2);
    s.SetColor(Grey(0));
    // The span from -2 to 10 is clipped to the four columns of row 0; the next call names row 2 of
    // a two-row surface and writes nothing, so row 1 stays 0.
    s.FillSpan(-2, 0, 10, Grey(5));
    s.FillSpan(0, 2, 4, Grey(7));
    EXPECT_EQ(Bytes(s, 0), (std::vector<int>{5, 5, 5, 5}));
    EXPECT_EQ(s.Row(1)[0].b, 0);
}

TEST(Adds, SaturatesEveryByteAndOddWidths) {
    wSurface32 dst(5, 1), src(5, 1);
    for (int i = 0; i < 5; i++) {
        dst.bits[i] = wPixel32{100, 100, 210, 7};
        src.bits[i] = wPixel32{200, 100, 50, 0};
    }
    // Each byte saturates on its own: 100+200 and 210+50 clamp to 255, 100+100 gives 200 and 7+0
    // stays 7, across an odd width.
    dst.CopyAdds(src, 0, 0);
    for (int i = 0; i < 5; i++) EXPECT_EQ(dst.bits[i].Word(), (wPixel32{255, 200, 255, 7}.Word())) << i;
}

TEST(Adds, ColumnStridesOfDestinationAndSource) {
    std::vector<wPixel32> dst(2048, Grey(1)), src(1024);
    for (int i = 0; i < 1024; i++) src[i] = Grey(uint8_t(i / 256 + 1));
    // Four adds that step 512 pixels in the destination and 256 in the source: step k adds grey
    // k+1 to grey 1, giving 2+k, and dst[1] between steps stays 1.
    AddsColumn(dst.data(), src.data(), 4, 512, 256);
    for (int i = 0; i < 4; i++) EXPECT_EQ(dst[i * 512].b, 2 + i);
    EXPECT_EQ(dst[1].b, 1);
}

TEST(Product, DarkensAndNeverGrows) {
    wSurface32 dst = Row({255, 128, 200}), src = Row({255, 128, 0});
    // Each byte becomes (d*s)>>8: 255*255 gives 254, 128*128 gives 64, and anything times 0 gives
    // 0.
    dst.prod(src, 0, 0);
    EXPECT_EQ(Bytes(dst, 3), (std::vector<int>{254, 64, 0}));
}

TEST(Trails, SequencesOfBothKinds) {
    // Each pixel combines with the previous output lowered by level: adds saturates the sum and
    // then subtracts, so 255 gives 239, 223 and so on; or keeps the first pixel whole. For {100,
    // 0, 50} under or: 100, then 84, then 68 | 50 = 118.
    struct Case { bool adds; int level; std::vector<uint8_t> in; std::vector<int> out; } cases[] = {
        {true, 16, {255, 0, 0, 0}, {239, 223, 207, 191}},
        {false, 16, {255, 0, 0, 0}, {255, 239, 223, 207}},
        {true, 0, {255, 0, 0}, {255, 255, 255}},
        {false, 0, {255, 0, 0}, {255, 255, 255}},
        {true, 16, {100, 200}, {84, 255 - 16}},          // two saturations: 84 + 200 -> 255 -> 239
        {false, 0, {0x0F, 0xF0, 0}, {0x0F, 0xFF, 0xFF}},   // bitwise OR, not max
        {false, 16, {100, 0, 50}, {100, 84, 118}},       // the old pixel feeds the trail
    };
    for (const Case& c : cases) {
        wSurface32 s = Row(c.in);
        c.adds ? s.TraineeAdds(c.level) : s.TraineeOr(c.level);
        EXPECT_EQ(Bytes(s, 1), c.out) << (c.adds ? "adds" : "or") << " level " << c.level;
    }
    // Long enough to fade out completely.
    wSurface32 s = Row(std::vector<uint8_t>(20, 0));
    s.bits[0] = Grey(255);
    s.TraineeAdds(16);
    EXPECT_EQ(s.bits[15].b, 0);
    EXPECT_EQ(s.bits[14].b, 15);
}

TEST(Trails, Level256SubtractsZeroFromBlueAndOneElsewhere) {
    wSurface32 s = Row({50, 0});
    s.TraineeAdds(256);
    EXPECT_EQ(s.bits[0].Word(), (wPixel32{50, 49, 49, 49}.Word()));
    EXPECT_EQ(s.bits[1].Word(), (wPixel32{50, 48, 48, 48}.Word()));
}

TEST(Trails, RestartOnEveryRow) {
    wSurface32 s(3, 2);
    s.SetColor(Grey(0));
    s.bits[0] = Grey(200);
    // Row 1 stays 0, so the trail does not carry across rows; along row 0, 200 falls by 10 per
    // pixel to 180 at column 2.
    s.TraineeOr(10);
    EXPECT_EQ(s.Row(1)[0].b, 0);
    EXPECT_EQ(s.Row(0)[2].b, 180);
}

TEST(Gradient, Columns) {
    // Step i holds from + (to - from) * i * f, truncated: 0 to 255 at 0.25 gives 63.75 -> 63 and
    // 127.5 -> 127. A count of zero or below writes nothing.
    struct Case { uint8_t from, to; int n; float f; std::vector<int> want; } cases[] = {
        {0, 255, 4, 0.25f, {0, 63, 127, 191}},
        {100, 200, 2, 0.5f, {100, 150}},   // S = 32768 must stay unsigned
        {200, 100, 4, 0.25f, {200, 175, 150, 125}},
        {10, 250, 1, 1.0f, {10}},
        {10, 250, 0, 1.0f, {}},
        {10, 250, -3, 1.0f, {}},
    };
    for (const Case& c : cases) {
        std::vector<wPixel32> col(16, Grey(9));
        GradientColumn(col.data(), Grey(c.from), Grey(c.to), c.n, 2, c.f);
        for (size_t i = 0; i < c.want.size(); i++) {
            EXPECT_EQ(col[2 * i].a, c.want[i]) << int(c.from) << "->" << int(c.to) << " i=" << i;
            EXPECT_EQ(col[2 * i + 1].Word(), col[2 * i].Word());
        }
        EXPECT_EQ(col[2 * c.want.size()].b, 9);
    }
}

TEST(Gradient, NegativePitchFillsUpwardAndCountFormGuardsZero) {
    std::vector<wPixel32> col(8, Grey(9));
    // A pitch of -2 from col[6] writes col[6], col[4], col[2] and col[0], so the ramp runs upward
    // and col[0] gets the fourth value, 191.
    GradientColumn(col.data() + 6, Grey(0), Grey(255), 4, -2, 0.25f);
    EXPECT_EQ(col[6].r, 0);
    EXPECT_EQ(col[0].r, 191);
    GradientColumnByCount(col.data(), Grey(0), Grey(255), 0, 2);   // would divide by zero
    EXPECT_EQ(col[0].r, 191);
    GradientColumnByCount(col.data(), Grey(0), Grey(255), 2, 2);
    EXPECT_EQ(col[2].r, 127);   // S = 32765
}
