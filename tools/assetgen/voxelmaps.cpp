/*
 * Generates two landscapes, each made of a height map, a colour map derived from that height map,
 * and a sky. All maps are 512x512 and seamless, because every value comes from TiledFractal over
 * 512 pixels. Paint fills a map by calling a per-pixel lambda. MapSet bundles the three makers
 * with their file names, and WriteMaps runs them with height first, since the colour maker reads
 * it, then saves all three as TGA.
 */
#include "voxelmaps.h"
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
const int kSize = 512;

double Fractal(int x, int y, int cells, int octaves, uint32_t seed) {
    return TiledFractal(x, y, kSize, cells, octaves, seed);
}

// A 512x512 map whose pixel (x, y) is pixel(x, y).
template <class Pixel>
void Paint(wSurface32& img, Pixel pixel) {
    img.Init(kSize, kSize);
    for (int y = 0; y < kSize; y++)
        for (int x = 0; x < kSize; x++) img.Row(y)[x] = pixel(x, y);
}

wPixel32 Grey(double v) {
    const uint8_t b = Byte(v);
    return wRGB(b, b, b);
}

// One landscape's three maps: how each is made and the file it is saved as.
struct MapSet {
    void (*height)(wSurface32&);
    void (*colour)(const wSurface32& height, wSurface32&);
    void (*sky)(wSurface32&);
    const char *heightName, *colourName, *skyName;
};

void WriteMaps(const std::string& folder, const MapSet& set) {
    wSurface32 height, colour, sky;
    set.height(height);
    set.colour(height, colour);
    set.sky(sky);
    height.SaveTga((folder + "/" + set.heightName).c_str());
    colour.SaveTga((folder + "/" + set.colourName).c_str());
    sky.SaveTga((folder + "/" + set.skyName).c_str());
}
}  // namespace

void MakeVoxelHeight(wSurface32& img) {
    Paint(img, [](int x, int y) {
        // Stretched so the valleys are wide and the peaks sharp.
        double n = (Fractal(x, y, 8, 6, 11) - 0.25) / 0.55;
        n = n < 0 ? 0 : n > 1 ? 1 : n;
        return Grey(255.0 * std::pow(n, 1.6));
    });
}

void MakeVoxelColour(const wSurface32& height, wSurface32& img) {
    const wPixel32 water = wRGB(30, 70, 150), sand = wRGB(200, 185, 120), grass = wRGB(60, 140, 50),
                   forest = wRGB(30, 90, 35), rock = wRGB(120, 100, 80), snow = wRGB(245, 245, 250);
    Paint(img, [&](int x, int y) {
        // The red channel holds the height, and noise of up to ±12 jitters it so the colour bands
        // get ragged edges.
        const double h = height.Row(y)[x].r + (Fractal(x, y, 32, 3, 91) - 0.5) * 24.0;
        if (h < 20) return water;
        if (h < 32) return Mix(water, sand, (h - 20) / 12);
        if (h < 60) return Mix(sand, grass, (h - 32) / 28);
        if (h < 110) return Mix(grass, forest, (h - 60) / 50);
        if (h < 170) return Mix(forest, rock, (h - 110) / 60);
        return Mix(rock, snow, (h - 170) / 50);
    });
}

void MakeVoxelSky(wSurface32& img) {
    const wPixel32 blue = wRGB(40, 90, 190), cloud = wRGB(250, 250, 255);
    // Fractal values below 0.45 give pure blue and those above 0.75 give pure cloud, since Mix
    // clamps.
    Paint(img, [&](int x, int y) { return Mix(blue, cloud, (Fractal(x, y, 8, 5, 53) - 0.45) / 0.3); });
}

void MakeCanyonHeight(wSurface32& img) {
    Paint(img, [](int x, int y) {
        // The river winds where the noise crosses its middle; the walls rise from it in five
        // terraces to the plateau.
        const double river = std::fabs(Fractal(x, y, 4, 5, 211) - 0.5) * 2.0;
        double h;
        if (river < 0.06) {
            // The riverbed spans heights 16 to about 23.
            h = 16.0 + river * 120.0;
        } else {
            // t runs 0..5 over river 0.06..0.36. Each whole step adds 40, and the cubic rise keeps
            // a terrace flat until its far edge. For example, river 0.21 gives t=2.5 and h =
            // 24+40*(2+0.125) = 109, while t=5 reaches 224.
            const double t = std::min(1.0, (river - 0.06) / 0.3) * 5.0;
            const double step = std::floor(std::min(t, 4.999));
            const double rise = t - step;
            h = 24.0 + 40.0 * (step + rise * rise * rise);
        }
        return Grey(h + (Fractal(x, y, 64, 2, 223) - 0.5) * 10.0);
    });
}

void MakeCanyonColour(const wSurface32& height, wSurface32& img) {
    const wPixel32 water = wRGB(40, 110, 120), sand = wRGB(215, 180, 120), rust = wRGB(165, 70, 35),
                   ochre = wRGB(215, 140, 70), plateau = wRGB(190, 160, 110), scrub = wRGB(95, 110, 55);
    Paint(img, [&](int x, int y) {
        const double h = height.Row(y)[x].r;
        // Heights 14 to 24 blend water into sand, and anything below 14 clamps to water.
        if (h < 24) return Mix(water, sand, (h - 14) / 10);
        // Heights under 200 cycle from rust to ochre about every 18 units of height.
        if (h < 200) return Mix(rust, ochre, 0.5 + 0.5 * std::sin(h * 0.35));   // banded rock
        return Mix(plateau, scrub, (Fractal(x, y, 32, 3, 227) - 0.55) / 0.2);
    });
}

void MakeCanyonSky(wSurface32& img) {
    const wPixel32 dusk = wRGB(225, 120, 60), cloud = wRGB(250, 225, 170);
    Paint(img, [&](int x, int y) { return Mix(dusk, cloud, (Fractal(x, y, 8, 5, 229) - 0.4) / 0.35); });
}

void WriteCanyonMaps(const std::string& folder) {
    WriteMaps(folder, {MakeCanyonHeight, MakeCanyonColour, MakeCanyonSky, "canyhaut.tga", "canycoul.tga", "canysky.tga"});
}

void WriteVoxelMaps(const std::string& folder) {
    WriteMaps(folder, {MakeVoxelHeight, MakeVoxelColour, MakeVoxelSky, "voxhaut.tga", "voxcoul.tga", "voxsky.tga"});
}
