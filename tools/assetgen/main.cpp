// Writes the demo's generated assets under the folder given as argument (the data folder's
// layout: gfx\fonds\mire.tga becomes gfx/fonds/mire.tga there). With --font, writes the
// bitmap font's glyph folder instead (tools/fonttext draws with it).
#include <cstdio>
#include <filesystem>
#include <string>

#include "barre.h"
#include "common/usage.h"
#include "cadre.h"
#include "envmap.h"
#include "fontglyphs.h"
#include "glow.h"
#include "gfx/wsurface16.h"
#include "imagefiles.h"
#include "masque.h"
#include "mire.h"
#include "photo.h"
#include "splines.h"
#include "texture.h"
#include "titre.h"
#include "voxelmaps.h"

namespace {
const char kUsage[] =
    "usage: assetgen OUTPUT_FOLDER\n"
    "       assetgen --font GLYPH_FOLDER\n"
    "Writes the demo's generated images and spline file under OUTPUT_FOLDER (gfx/, pml/), or the\n"
    "bitmap font's glyphs into GLYPH_FOLDER (for fonttext).\n";

// Makes folder and those above it; says why it cannot, in one line.
bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code e;
    std::filesystem::create_directories(folder, e);
    if (!e) return true;
    std::fprintf(stderr, "assetgen: cannot make the folder %s (%s): nothing written\n", folder.string().c_str(),
                 e.message().c_str());
    return false;
}
}

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    if (argc == 3 && std::string(argv[1]) == "--font") {
        if (!MakeFolder(std::filesystem::path(argv[2]) / "error")) return 2;
        if (WriteFontGlyphs(argv[2])) return 0;
        std::fprintf(stderr, "assetgen: cannot write the glyphs in %s\n", argv[2]);
        return 1;
    }
    // An option it does not know ("--font" without its folder, a misspelt one) names no folder.
    if (argc != 2 || argv[1][0] == '-') return PrintUsage(kUsage, false);
    std::filesystem::path root(argv[1]);
    const std::filesystem::path gfx = root / "gfx";
    // Every folder first: one that cannot be made (a file where it goes, no permission) ends the
    // tool before anything is written.
    for (const std::filesystem::path& folder : {gfx / "fonds", gfx / "voxel", root / "pml" / "voxel"})
        if (!MakeFolder(folder)) return 2;
    wSurface32 mire(512, 256);
    DrawMire(mire);
    mire.SaveTga((gfx / "fonds" / "mire.tga").string().c_str());
    WriteVoxelMaps((gfx / "voxel").string());
    WriteCanyonMaps((root / "pml" / "voxel").string());
    wSurface32 texture;
    DrawTexture256(texture);
    texture.SaveTga((gfx / "tex256.tga").string().c_str());
    for (int size : {8, 16, 32}) {
        wSurface32 glow(size, size);
        DrawGlow(glow);
        glow.SaveTga((gfx / ("glow" + std::to_string(size) + ".tga")).string().c_str());
    }

    // Every image kind the engine reads: a JPEG (packed raw), 16- and 32-bit TGAs.
    wSurface32 photo;
    DrawPhoto(photo);
    SaveJpeg(photo, (gfx / "photo.jpg").string(), 90);
    wSurface32 frame;
    DrawCellFrame(frame);
    SaveTga16(frame, (gfx / "cadre16.tga").string());
    wSurface32 title;
    DrawTitle(title);
    SaveTga32(title, (gfx / "titre32.tga").string(), TitleAlpha);

    wSurface32 env;
    DrawEnvMap(env);
    env.SaveTga((gfx / "envmap.tga").string().c_str());
    wSurface32 mask;
    DrawWipeMask(mask);
    mask.SaveTga((gfx / "masque.tga").string().c_str());
    wSurface32 haze;
    DrawHazeMask(haze);
    haze.SaveTga((gfx / "voxel" / "brume.tga").string().c_str());
    wSurface32 tube(512, 40);
    DrawTube(tube);
    tube.SaveTga((gfx / "barre.tga").string().c_str());
    WriteSplines(gfx.string());
    return 0;
}
