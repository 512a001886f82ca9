#include "voxelmaps.h"
#include "paint.h"

#include <cmath>
#include <cstdint>

namespace {
const int kSize = 512;

double Fractal(int x, int y, int cells, int octaves, uint32_t seed) {
    return TiledFractal(x, y, kSize, cells, octaves, seed);
}
}  // namespace

void MakeVoxelHeight(wSurface32& img) {
    img.Init(kSize, kSize);
    for (int y = 0; y < kSize; y++)
        for (int x = 0; x < kSize; x++) {
            // Stretched so the valleys are wide and the peaks sharp.
            double n = (Fractal(x, y, 8, 6, 11) - 0.25) / 0.55;
            n = n < 0 ? 0 : n > 1 ? 1 : n;
            const uint8_t h = Byte(255.0 * std::pow(n, 1.6));
            img.Row(y)[x] = wRGB(h, h, h);
        }
}

void MakeVoxelColour(const wSurface32& height, wSurface32& img) {
    img.Init(kSize, kSize);
    const wPixel32 water = wRGB(30, 70, 150), sand = wRGB(200, 185, 120), grass = wRGB(60, 140, 50),
                   forest = wRGB(30, 90, 35), rock = wRGB(120, 100, 80), snow = wRGB(245, 245, 250);
    for (int y = 0; y < kSize; y++)
        for (int x = 0; x < kSize; x++) {
            const double h = height.Row(y)[x].r + (Fractal(x, y, 32, 3, 91) - 0.5) * 24.0;
            wPixel32 c;
            if (h < 20) c = water;
            else if (h < 32) c = Mix(water, sand, (h - 20) / 12);
            else if (h < 60) c = Mix(sand, grass, (h - 32) / 28);
            else if (h < 110) c = Mix(grass, forest, (h - 60) / 50);
            else if (h < 170) c = Mix(forest, rock, (h - 110) / 60);
            else c = Mix(rock, snow, (h - 170) / 50);
            img.Row(y)[x] = c;
        }
}

void MakeVoxelSky(wSurface32& img) {
    img.Init(kSize, kSize);
    const wPixel32 blue = wRGB(40, 90, 190), cloud = wRGB(250, 250, 255);
    for (int y = 0; y < kSize; y++)
        for (int x = 0; x < kSize; x++) {
            const double n = Fractal(x, y, 8, 5, 53);
            img.Row(y)[x] = Mix(blue, cloud, (n - 0.45) / 0.3);
        }
}

void WriteVoxelMaps(const std::string& folder) {
    wSurface32 height, colour, sky;
    MakeVoxelHeight(height);
    MakeVoxelColour(height, colour);
    MakeVoxelSky(sky);
    height.SaveTga((folder + "/voxhaut.tga").c_str());
    colour.SaveTga((folder + "/voxcoul.tga").c_str());
    sky.SaveTga((folder + "/voxsky.tga").c_str());
}
