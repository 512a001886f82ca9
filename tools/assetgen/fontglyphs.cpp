/*
 * Builds the bitmap font's glyph images from a table of 5x7 dot patterns and writes them into a
 * folder. Each pattern is a 35-character string read row by row, top first. DrawGlyph turns every
 * '#' into a 2x2 block inside a 12x16 cell, shading the block by its row. WriteFontGlyphs draws
 * each table entry into one reused surface and saves it as a TGA named by its character. It then
 * draws the hollow error box into the same surface and saves it as a BMP in the error sub-folder.
 * GlyphPattern looks characters up in the same table.
 */
#include "fontglyphs.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "encode_images.h"
#include "gfx/wsurface16.h"

namespace {

struct Pattern {
    char c;
    const char* rows;   // 7 rows of 5, top first
};

// Ten digits and 26 capitals; each string must hold exactly 35 characters, because DrawGlyph
// indexes up to dy * 5 + dx = 34.
const Pattern kPatterns[] = {
    {'0', ".###.#...##..###.#.###..##...#.###."}, {'1', "..#...##....#....#....#....#...###."},
    {'2', ".###.#...#....#...#...#...#...#####"}, {'3', "#####...#...#.....#.....##...#.###."},
    {'4', "...#...##..#.#.#..#.#####...#....#."}, {'5', "######....####.....#....##...#.###."},
    {'6', "..##..#...#....####.#...##...#.###."}, {'7', "#####....#...#...#...#....#....#..."},
    {'8', ".###.#...##...#.###.#...##...#.###."}, {'9', ".###.#...##...#.####....#...#..##.."},
    {'A', ".###.#...##...#######...##...##...#"}, {'B', "####.#...##...#####.#...##...#####."},
    {'C', ".###.#...##....#....#....#...#.###."}, {'D', "###..#..#.#...##...##...##..#.###.."},
    {'E', "######....#....####.#....#....#####"}, {'F', "######....#....####.#....#....#...."},
    {'G', ".###.#...##....#.####...##...#.####"}, {'H', "#...##...##...#######...##...##...#"},
    {'I', ".###...#....#....#....#....#...###."}, {'J', "..###...#....#....#....#.#..#..##.."},
    {'K', "#...##..#.#.#..##...#.#..#..#.#...#"}, {'L', "#....#....#....#....#....#....#####"},
    {'M', "#...###.###.#.##.#.##...##...##...#"}, {'N', "#...##...###..##.#.##..###...##...#"},
    {'O', ".###.#...##...##...##...##...#.###."}, {'P', "####.#...##...#####.#....#....#...."},
    {'Q', ".###.#...##...##...##.#.##..#..##.#"}, {'R', "####.#...##...#####.#.#..#..#.#...#"},
    {'S', ".#####....#.....###.....#....#####."}, {'T', "#####..#....#....#....#....#....#.."},
    {'U', "#...##...##...##...##...##...#.###."}, {'V', "#...##...##...##...##...#.#.#...#.."},
    {'W', "#...##...##...##.#.##.#.##.#.#.#.#."}, {'X', "#...##...#.#.#...#...#.#.#...##...#"},
    {'Y', "#...##...#.#.#...#....#....#....#.."}, {'Z', "#####....#...#...#...#...#....#####"},
};

// A 24-bit BMP of img, rows bottom first and padded to four bytes.
bool SaveBmp(const wSurface32& img, const std::string& name) {
    // BlankBmp supplies the header and the zeroed row padding, so only the three colour bytes of
    // each pixel are filled in; BmpPixel maps the top-first y to its bottom-first stored row.
    std::vector<uint8_t> out = BlankBmp(img.width, img.height);
    for (int y = 0; y < img.height; y++)
        for (int x = 0; x < img.width; x++) {
            const wPixel32 p = img.Row(y)[x];
            uint8_t* q = &out[BmpPixel(img.width, img.height, x, y)];
            q[0] = p.b;
            q[1] = p.g;
            q[2] = p.r;
        }
    FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) return false;
    // A short write and a failed close both make the result false; the file is closed either way.
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

// A glyph: its dots lit warm white at the top, fading to amber at the bottom, on black.
void DrawGlyph(const char* rows, wSurface32& img) {
    img.Init(kGlyphWidth, kGlyphHeight);
    img.SetColor(wRGB(0, 0, 0));
    for (int y = 0; y < kGlyphHeight; y++)
        for (int x = 0; x < kGlyphWidth; x++) {
            const int dx = (x - kGlyphMargin) / kGlyphDots, dy = (y - kGlyphMargin) / kGlyphDots;
            // The margin test has to come first: integer division rounds toward zero, so x = 0
            // would otherwise fall in dot column 0. Pixels past the pattern (x = 11, y = 15) stay
            // black. Example: x = 4, y = 7 gives dot (1, 3), character 16 of rows.
            if (x < kGlyphMargin || y < kGlyphMargin || dx >= 5 || dy >= 7 || rows[dy * 5 + dx] != '#') continue;
            // The fade grows by 8 a row: at the last lit row, y = 14, green is 240 - 112 = 128 and
            // blue 200 - 112 = 88.
            const int fade = y * 8;
            img.Row(y)[x] = wRGB(255, uint8_t(240 - fade), uint8_t(200 - fade));
        }
}

// Characters without a glyph: a dim red hollow box of a glyph's size.
void DrawErrorBox(wSurface32& img) {
    img.Init(kGlyphWidth, kGlyphHeight);
    img.SetColor(wRGB(0, 0, 0));
    // The outline sits just inside the one-pixel margin, on columns 1 and 10 and rows 1 and 14.
    for (int y = kGlyphMargin; y < kGlyphHeight - kGlyphMargin; y++)
        for (int x = kGlyphMargin; x < kGlyphWidth - kGlyphMargin; x++)
            if (x == kGlyphMargin || y == kGlyphMargin || x == kGlyphWidth - 1 - kGlyphMargin ||
                y == kGlyphHeight - 1 - kGlyphMargin)
                img.Row(y)[x] = wRGB(160, 30, 30);
}

}  // namespace

// A linear search over the table; any character not in it, lowercase letters included, gives null.
const char* GlyphPattern(char c) {
    for (const Pattern& p : kPatterns)
        if (p.c == c) return p.rows;
    return nullptr;
}

bool WriteFontGlyphs(const std::string& folder) {
    const std::filesystem::path root(folder);
    std::error_code ec;
    // The error sub-folder is made before any glyph is drawn, so a folder that cannot be created
    // ends the call before anything is written.
    std::filesystem::create_directories(root / "error", ec);
    if (ec) return false;
    wSurface32 img;
    for (const Pattern& p : kPatterns) {
        DrawGlyph(p.rows, img);
        // The one surface is reused: each Draw call inits it to the 12x16 cell before painting.
        img.SaveTga((root / (std::string(1, p.c) + ".tga")).string().c_str());
    }
    // The box is drawn after every glyph is saved, since it overwrites the shared surface.
    DrawErrorBox(img);
    return SaveBmp(img, (root / "error" / "box.bmp").string());
}
