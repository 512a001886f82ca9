// Draws a line of text with the bitmap fonts into a TGA file: the plain font (wFont) at
// (8, 8) and, below it at (8, 40), the wavy font (wFontVague) at a time (glyphs spiral in from
// far away and settle as time grows; by 20 they are in place). The picture is 512x64, black.
//   fonttext GLYPH_FOLDER TEXT OUT.tga [TIME]
// The glyph folder is made by `assetgen --font GLYPH_FOLDER`.
#include <cstdio>

#include "common/usage.h"
#include "gfx/wfont.h"
#include "gfx/wsurface16.h"
#include "utils/decimal.h"

namespace {
const char kUsage[] =
    "usage: fonttext GLYPH_FOLDER TEXT OUT.tga [TIME]\n"
    "Draws TEXT with the plain bitmap font and, below it, with the wavy one at TIME (30; the glyphs\n"
    "settle by about 20) into a 512x64 TGA. assetgen --font GLYPH_FOLDER makes the glyphs.\n";
}

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    if (argc != 4 && argc != 5) return PrintUsage(kUsage, false);
    const float time = argc == 5 ? float(DecimalAtof(argv[4])) : 30.0f;
    wSurface32 picture(512, 64);
    picture.SetColor(wRGB(0, 0, 0));
    wFont plain;
    if (plain.Load(argv[1]) == 0) {
        std::fprintf(stderr, "fonttext: no glyphs in %s (assetgen --font %s makes them): nothing written\n", argv[1],
                     argv[1]);
        return 1;
    }
    plain.TextOutA(&picture, argv[2], 8, 8);
    wFontVague wavy;
    wavy.Load(argv[1]);
    wavy.TextOutA(&picture, argv[2], 8, 40, time);
    picture.SaveTga(argv[3]);
    return 0;
}
