#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "gfx/wfont.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/image_files.h"
#include "support/shots.h"
#include "support/surfaces.h"
#include "support/temp_dir.h"

namespace {
// 5x7 pixel letters, drawn twice as large in a 12x16 glyph; '#' lit.
const char* Shape(char c) {
    switch (c) {
    case 'H': return "#...##...##...#######...##...##...#";
    case 'E': return "######....#....####.#....#....#####";
    case 'L': return "#....#....#....#....#....#....#####";
    case 'O': return ".###.#...##...##...##...##...#.###.";
    case '4': return "...#...##..#.#.#..#.#####...#....#.";
    case '2': return ".###.#...#....#...#...#...#...#####";
    default: return "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#";
    }
}

// A glyph TGA (24 bits, rows bottom first) in colour (r, g, b), 12x16.
std::vector<uint8_t> GlyphTga(char c, uint8_t r, uint8_t g, uint8_t b) {
    const int w = 12, h = 16;
    std::vector<uint8_t> px(size_t(w * h * 3), 0);
    const char* s = Shape(c);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const int sx = (x - 1) / 2, sy = (y - 1) / 2;
            if (x < 1 || sx >= 5 || y < 1 || sy >= 7 || s[sy * 5 + sx] != '#') continue;
            uint8_t* p = &px[size_t(((h - 1 - y) * w + x) * 3)];
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    std::vector<uint8_t> out(18, 0);
    out[2] = 2;
    out[12] = uint8_t(w);
    out[14] = uint8_t(h);
    out[16] = 24;
    out.resize(18 + px.size());
    std::memcpy(out.data() + 18, px.data(), px.size());
    return out;
}

// A 24-bit BMP (rows bottom first, padded to 4 bytes): a w x h frame in (r, g, b).
std::vector<uint8_t> FrameBmp(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> out = BlankBmp(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (x != 0 && y != 0 && x != w - 1 && y != h - 1) continue;
            uint8_t* p = &out[BmpPixel(w, h, x, y)];
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    return out;
}

// The fixture folder: glyphs for "HELLO42" and A, an 8x16 error frame in error\.
void WriteFontFolder(const std::string& dir, bool withError = true) {
    for (char c : std::string("HELO42A")) WriteFile(dir + "/" + c + ".tga", GlyphTga(c, 250, 200, 60));
    if (withError) WriteFile(dir + "/error/e.bmp", FrameBmp(8, 16, 255, 0, 0));
}

uint32_t At(const wSurface32& s, int x, int y) { return s.Row(y)[x].Word(); }

// The column range that holds any lit pixel, from x0 (inclusive) to x1 (exclusive).
bool AnyLit(const wSurface32& s, int x0, int x1) {
    for (int y = 0; y < s.height; y++)
        for (int x = x0; x < x1; x++)
            if (At(s, x, y)) return true;
    return false;
}
}  // namespace

TEST(Font, LoadsOneGlyphPerCharacterAndTheErrorImage) {
    TempDir dir;
    WriteFontFolder("font");
    wFont font;
    EXPECT_EQ(font.Load("font"), 7);   // no separator: one is added; "error" is not a glyph
    const wSurface32* a = font.GetSurfaceCar('A');
    EXPECT_EQ(a->width, 12);
    EXPECT_EQ(a->height, 16);
    EXPECT_EQ(At(*a, 1, 1), wRGB(250, 200, 60).Word());
    const wSurface32* err = font.GetSurfaceCar(' ');
    EXPECT_EQ(err->width, 8);
    EXPECT_EQ(At(*err, 0, 0), wRGB(255, 0, 0).Word());
    EXPECT_EQ(At(*err, 3, 3), 0u);
    for (char c : {'e', 'B', '/', char(0x80), char(0xff), char(127), '\0'})
        EXPECT_EQ(font.GetSurfaceCar(c), err) << int(c);
}

TEST(Font, TextPlacesGlyphsAndErrorImagesSideBySide) {
    TempDir dir;
    WriteFontFolder("font");
    wFont font;
    font.Load("font\\");
    wSurface32 dest(64, 20);
    font.TextOutA(&dest, "A A", 2, 3);
    // A at 2..13, the error frame at 14..21, A again at 22..33.
    EXPECT_EQ(At(dest, 2 + 1, 3 + 1), wRGB(250, 200, 60).Word());
    EXPECT_EQ(At(dest, 14, 3), wRGB(255, 0, 0).Word());
    EXPECT_EQ(At(dest, 21, 18), wRGB(255, 0, 0).Word());
    EXPECT_EQ(At(dest, 22 + 1, 3 + 1), wRGB(250, 200, 60).Word());
    EXPECT_FALSE(AnyLit(dest, 34, 64));
    // Drawing adds with saturation.
    font.TextOutA(&dest, "A", 2, 3);
    EXPECT_EQ(At(dest, 3, 4), wRGB(255, 255, 120).Word());
}

TEST(Font, WithoutErrorImagesMissingCharactersNeitherDrawNorAdvance) {
    TempDir dir;
    WriteFontFolder("font", false);
    wFont font;
    font.Load("font");
    wSurface32 a(64, 20), b(64, 20);
    font.TextOutA(&a, "A  ?A", 0, 0);
    font.TextOutA(&b, "AA", 0, 0);
    EXPECT_TRUE(SamePixels(a, b));
}

TEST(Font, MissingFolderOrNoLoadDrawsNothing) {
    TempDir dir;
    wSurface32 dest(64, 20);
    wFont unloaded;
    unloaded.TextOutA(&dest, "HELLO 42", 0, 0);
    unloaded.TextOutA(&dest, "HELLO 42", 0, 0, 1.0f);
    unloaded.Run(&dest, 0, 0);
    unloaded.TextOutA(nullptr, "x", 0, 0);
    wFont missing;
    EXPECT_EQ(missing.Load("nowhere"), 0);
    missing.TextOutA(&dest, "HELLO 42", -5, 300);
    EXPECT_FALSE(AnyLit(dest, 0, 64));
}

TEST(Font, ALaterFileForTheSameCharacterWins) {
    TempDir dir;
    WriteFile("font/A1.tga", GlyphTga('A', 10, 10, 10));
    WriteFile("font/A2.tga", GlyphTga('A', 20, 20, 20));
    wFont font;
    font.Load("font");
    EXPECT_EQ(At(*font.GetSurfaceCar('A'), 1, 1), wRGB(20, 20, 20).Word());
}

TEST(Font, AnUnreadableGlyphFileIsFatal) {
    TempDir dir;
    WriteFontFolder("font");
    WriteFile("font/C.txt", "not an image");
    CatchFatal catcher;
    wFont font;
    try {
        font.Load("font");
        ADD_FAILURE();
    } catch (const FatalError& e) {
        EXPECT_NE((e.text + e.caption).find("C.txt"), std::string::npos);
    }
}

// A font made of TGAs alone: the error image may be a TGA, or a JPEG, like the glyphs. The
// last file of the error folder that the image library reads is the one kept; files it cannot
// read are passed over.
TEST(Font, ErrorImagesMayBeTgaOrJpegFiles) {
    const std::vector<uint8_t> tgaFrame = GlyphTga('#', 0, 255, 0);   // 12x16, lit in a grid
    const std::vector<uint8_t> jpeg = MakeJpeg(10, 16, std::vector<uint8_t>(10 * 16 * 3, 200));
    struct Case {
        std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
        int read, width;
        uint32_t at11;   // the error image's pixel (1, 1); 0 to skip
    } cases[] = {
        {{{"e.tga", tgaFrame}}, 1, 12, wRGB(0, 255, 0).Word()},
        {{{"e.jpg", jpeg}}, 1, 10, 0},
        {{{"a.bmp", FrameBmp(8, 16, 255, 0, 0)}, {"b.tga", tgaFrame}, {"c.txt", {'n', 'o'}}}, 2, 12,
         wRGB(0, 255, 0).Word()},
        {{{"a.tga", tgaFrame}, {"b.tga", {1, 2, 3}}, {"c.jpg", {0xFF, 0xD8, 0xFF, 0}}}, 1, 12, 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (char ch : std::string("HELO42A")) WriteFile(std::string("font/") + ch + ".tga", GlyphTga(ch, 250, 200, 60));
        for (const auto& f : c.files) WriteFile("font/error/" + f.first, f.second);
        wFont font;
        EXPECT_EQ(font.Load("font"), 7);
        EXPECT_EQ(font.LoadErrorFile(), c.read);
        const wSurface32* err = font.GetSurfaceCar(' ');
        EXPECT_EQ(err->width, c.width) << c.files.back().first;
        EXPECT_EQ(err->height, 16);
        if (c.at11) {
            EXPECT_EQ(At(*err, 1, 1), c.at11);
        }
        if (c.width == 10) {
            EXPECT_NEAR(err->Row(8)[5].g, 200, 3);   // the JPEG's flat grey, near enough
        }
        // The error image stands between the glyphs.
        wSurface32 dest(64, 20);
        font.TextOutA(&dest, "A A", 0, 0);
        EXPECT_TRUE(AnyLit(dest, 12, 12 + c.width));
        EXPECT_EQ(At(dest, 12 + c.width + 1, 1), wRGB(250, 200, 60).Word());
    }
}

TEST(Font, WavyGlyphsSpiralInFromFarAway) {
    wFontVague v;
    struct Case {
        int i;
        float t, x, y;
    } cases[] = {{0, 0.0f, 3601.0f, 361.0f}, {10, 0.0f, -281.0f, -225.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(v.DecalX(c.i, c.t), c.x, 1.0f) << c.i;
        EXPECT_NEAR(v.DecalY(c.i, c.t), c.y, 1.0f) << c.i;
    }
    EXPECT_LT(std::abs(v.DecalX(3, 12.0f)), 0.05f);
    EXPECT_EQ(v.DecalX(0, 0.0f), float(std::cos(double(float(0.1))) * 1000.0 / (std::exp(double(float(0.1))) / 4.0)));

    TempDir dir;
    WriteFontFolder("font");
    v.Load("font");
    wSurface32 early(128, 32), late(128, 32);
    v.TextOutA(&early, "HELLO", 0, 0, 0.0f);   // glyphs far outside, error images none
    EXPECT_FALSE(AnyLit(early, 0, 128));
    v.TextOutA(&late, "HELLO", 0, 0, 30.0f);   // settled, within the one pixel of truncation
    EXPECT_TRUE(AnyLit(late, 0, 61));
    EXPECT_FALSE(AnyLit(late, 61, 128));

    // A plain font's timed drawing shows only the error images, still advancing over glyphs.
    wFont plain;
    plain.Load("font");
    wSurface32 dest(64, 20);
    plain.TextOutA(&dest, "A A", 0, 0, 1.0f);
    EXPECT_FALSE(AnyLit(dest, 0, 12));
    EXPECT_EQ(At(dest, 12, 0), wRGB(255, 0, 0).Word());
    EXPECT_FALSE(AnyLit(dest, 20, 64));
}

TEST(Font, HelloSheetLooksRight) {
    TempDir dir;
    WriteFontFolder("font");
    wFont font;
    font.Load("font");
    wSurface32 dest(160, 40);
    font.TextOutA(&dest, "HELLO 42", 8, 4);
    font.Run(&dest, 0, 22);   // the sample sheet: mostly error frames, the glyphs in their slots
    // H E L L O at 8 + 12k, the error frame at 68, then 4 and 2.
    EXPECT_TRUE(AnyLit(dest, 8, 20));
    EXPECT_EQ(At(dest, 68, 4), wRGB(255, 0, 0).Word());
    EXPECT_TRUE(AnyLit(dest, 76, 100));
    SaveShot(dest, "font");
}
