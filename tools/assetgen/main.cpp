// Writes the demo's generated assets under the folder given as argument (the data folder's
// layout: gfx\fonds\mire.tga becomes gfx/fonds/mire.tga there). With --font, writes the
// bitmap font's glyph folder instead (tools/fonttext draws with it).
#include <cstdio>
#include <filesystem>
#include <string>

#include "gfx/wsurface16.h"
#include "fontglyphs.h"
#include "mire.h"
#include "glow.h"
#include "texture.h"
#include "voxelmaps.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--font") return WriteFontGlyphs(argv[2]) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_FOLDER | assetgen --font GLYPH_FOLDER\n");
        return 2;
    }
    std::filesystem::path root(argv[1]);
    std::filesystem::create_directories(root / "gfx" / "fonds");
    wSurface32 mire(512, 256);
    DrawMire(mire);
    mire.SaveTga((root / "gfx" / "fonds" / "mire.tga").string().c_str());
    std::filesystem::create_directories(root / "gfx" / "voxel");
    WriteVoxelMaps((root / "gfx" / "voxel").string());
    std::filesystem::create_directories(root / "pml" / "voxel");
    WriteCanyonMaps((root / "pml" / "voxel").string());
    wSurface32 texture;
    DrawTexture256(texture);
    texture.SaveTga((root / "gfx" / "tex256.tga").string().c_str());
    wSurface32 glow(16, 16);
    DrawGlow(glow);
    glow.SaveTga((root / "gfx" / "glow16.tga").string().c_str());
    return 0;
}
