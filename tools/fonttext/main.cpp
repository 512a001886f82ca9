// Draws a line of text with the bitmap fonts into a TGA file: the plain font (wFont) at
// (8, 8) and, below it at (8, 40), the wavy font (wFontVague) at a time (glyphs spiral in from
// far away and settle as time grows; by 20 they are in place). The picture is 512x64, black.
//   fonttext GLYPH_FOLDER TEXT OUT.tga [TIME]
// The glyph folder is made by `assetgen --font GLYPH_FOLDER`: 0-9 and A-Z. Characters without a
// glyph are drawn as the font's red box, and named in a warning.
#include <cstdio>
#include <string>

#include "common/numbers.h"
#include "common/usage.h"
#include "gfx/wfont.h"
#include "gfx/wsurface16.h"
#include "utils/wwhere.h"

namespace {
const char kUsage[] =
    "usage: fonttext GLYPH_FOLDER TEXT OUT.tga [TIME]\n"
    "Draws TEXT with the plain bitmap font and, below it, with the wavy one at TIME (30; the glyphs\n"
    "settle by about 20) into a 512x64 TGA. assetgen --font GLYPH_FOLDER makes the glyphs: the\n"
    "digits 0-9 and the capitals A-Z; any other character (a space too) is drawn as a red box.\n";

// Names, once each, the characters of text the font has no glyph for: they are drawn as its box.
void SayWhatHasNoGlyph(const wFont& font, const char* text) {
    const wSurface32* box = font.GetSurfaceCar('\0');   // no character below '0' has a glyph
    std::string missing;
    for (const char* c = text; *c; c++)
        if (font.GetSurfaceCar(*c) == box && missing.find(*c) == std::string::npos) missing += *c;
    if (missing.empty()) return;
    std::string shown;
    for (char c : missing) shown += (shown.empty() ? "'" : " '") + EscapeText(std::string(1, c)) + "'";
    std::fprintf(stderr, "fonttext: no glyph for %s: drawn as a red box (assetgen --font makes 0-9 and A-Z)\n",
                 shown.c_str());
}
}

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    if (argc != 4 && argc != 5) return PrintUsage(kUsage, false);
    double time = 30;
    if (argc == 5 && !ReadNumberArg("fonttext", argv[4], "a time: give seconds, such as 30 or 12.5", time)) return 2;
    wSurface32 picture(512, 64);
    picture.SetColor(wRGB(0, 0, 0));
    wFont plain;
    if (plain.Load(argv[1]) == 0) {
        std::fprintf(stderr, "fonttext: no glyphs in %s (assetgen --font %s makes them): nothing written\n", argv[1],
                     argv[1]);
        return 1;
    }
    SayWhatHasNoGlyph(plain, argv[2]);
    plain.TextOutA(&picture, argv[2], 8, 8);
    wFontVague wavy;
    wavy.Load(argv[1]);
    wavy.TextOutA(&picture, argv[2], 8, 40, float(time));
    picture.SaveTga(argv[3]);
    return 0;
}
