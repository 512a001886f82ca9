#include "voxel/wvoxel.h"

void wVoxel::Init() {
    // In the order the maps are read: the height first.
    const char* const names[3] = {"|pml\\voxel\\canyhaut.tga", "|pml\\voxel\\canycoul.tga", "|pml\\voxel\\canysky.tga"};
    wSurface32 height(names[0]), colour(names[1]), skymap(names[2]);
    wVoxelCheckMap(height, names[0]);
    wVoxelCheckMap(colour, names[1]);
    wVoxelCheckMap(skymap, names[2]);
    wPixel32 black = wRGB(0, 0, 0);
    Init(colour, skymap, height, 512, black);
}
