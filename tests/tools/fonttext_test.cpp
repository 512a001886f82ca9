// The font tool end to end: assetgen makes the glyph folder, fonttext draws a line with the
// plain and the wavy font into a TGA, and the picture holds the glyphs where they belong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gfx/wsurface16.h"
#include "support/shots.h"
#include "support/temp_dir.h"

namespace {

// The tool's layout: the plain line at (8, 8), the wavy one at (8, 40), in 12x16 glyph cells
// whose 5x7 dots are 2x2 pixels one pixel in from the cell's corner.
const int kLeft = 8, kPlainTop = 8, kWavyTop = 40, kCell = 12, kCellHeight = 16;

bool Lit(const wSurface32& s, int x, int y) { return s.Row(y)[x].Word() != 0; }

// Dot (dx, dy) of the glyph in cell `cell` of the line whose top is `top`.
bool DotLit(const wSurface32& s, int cell, int top, int dx, int dy) {
    return Lit(s, kLeft + cell * kCell + 1 + 2 * dx, top + 1 + 2 * dy);
}

// Lit pixels in the band of a line, between columns x0 and x1.
int LitIn(const wSurface32& s, int top, int x0, int x1) {
    int n = 0;
    for (int y = top; y < top + kCellHeight; y++)
        for (int x = x0; x < x1; x++) n += Lit(s, x, y);
    return n;
}

wSurface32 Draw(const std::string& text, const char* time) {
    const std::string bin = QUENMARA_BINARY_DIR;
    EXPECT_EQ(std::system((bin + "/assetgen --font glyphs").c_str()), 0);
    EXPECT_EQ(std::system((bin + "/fonttext glyphs '" + text + "' out.tga " + time).c_str()), 0);
    wSurface32 s;
    s.LoadImg("out.tga");
    return s;
}

}  // namespace

TEST(FontText, DrawsTheLineWithThePlainAndTheWavyFont) {
    TempDir dir;
    wSurface32 settled = Draw("HI 42", "30");
    ASSERT_EQ(settled.width, 512);
    ASSERT_EQ(settled.height, 64);
    SaveShot(settled, "fonttext");

    // Plain line: H (both stems, the bar in the middle row, nothing at the top middle), I (its
    // stem in the middle column), the space as the error box, then 4 and 2; nothing after.
    EXPECT_TRUE(DotLit(settled, 0, kPlainTop, 0, 0));
    EXPECT_TRUE(DotLit(settled, 0, kPlainTop, 4, 6));
    EXPECT_TRUE(DotLit(settled, 0, kPlainTop, 2, 3));
    EXPECT_FALSE(DotLit(settled, 0, kPlainTop, 2, 0));
    EXPECT_TRUE(DotLit(settled, 1, kPlainTop, 2, 3));
    EXPECT_FALSE(DotLit(settled, 1, kPlainTop, 0, 3));
    const int box = kLeft + 2 * kCell;
    EXPECT_EQ(settled.Row(kPlainTop + 1)[box + 1].Word(), settled.Row(kPlainTop + 14)[box + 10].Word());
    EXPECT_TRUE(Lit(settled, box + 1, kPlainTop + 1));
    EXPECT_FALSE(Lit(settled, box + 5, kPlainTop + 7));
    EXPECT_TRUE(DotLit(settled, 3, kPlainTop, 3, 0));   // 4's stem
    EXPECT_TRUE(DotLit(settled, 4, kPlainTop, 4, 6));   // 2's base
    const int end = kLeft + 5 * kCell;
    const int plain = LitIn(settled, kPlainTop, kLeft, end);
    EXPECT_GT(plain, 0);
    EXPECT_EQ(LitIn(settled, kPlainTop, end, 512), 0);

    // Settled, the wavy line is the same glyphs within a pixel of their places.
    EXPECT_EQ(LitIn(settled, kWavyTop, kLeft - 1, end + 1), plain);
    EXPECT_EQ(LitIn(settled, kWavyTop, 0, 512), plain);

    // At time 0 the wavy glyphs are far outside the picture; the error box (not a glyph) is
    // drawn in its place all the same. The plain line is untouched by time.
    const wSurface32 early = Draw("HI 42", "0");
    EXPECT_EQ(LitIn(early, kPlainTop, 0, 512), plain);
    EXPECT_EQ(LitIn(early, kWavyTop, 0, 512), LitIn(early, kWavyTop, box, box + kCell));
    EXPECT_GT(LitIn(early, kWavyTop, box, box + kCell), 0);
}
