#pragma once
#include <string>

#include "gfx/wsurface16.h"

// The voxel landscape's three 512x512 maps, all seamless (they wrap modulo 512 both ways).
// The height map is grey (height in red, green and blue); the colour map colours by height
// (water, sand, grass, rock, snow); the sky is clouds on blue.
void MakeVoxelHeight(wSurface32& img);
void MakeVoxelColour(const wSurface32& height, wSurface32& img);
void MakeVoxelSky(wSurface32& img);

// Writes them as folder/voxhaut.tga, folder/voxcoul.tga and folder/voxsky.tga (the folder must
// exist).
void WriteVoxelMaps(const std::string& folder);

// The landscape's own set, a canyon: a winding river between terraced walls of banded rock under
// a dusk sky, written as folder/canyhaut.tga, folder/canycoul.tga and folder/canysky.tga.
void MakeCanyonHeight(wSurface32& img);
void MakeCanyonColour(const wSurface32& height, wSurface32& img);
void MakeCanyonSky(wSurface32& img);
void WriteCanyonMaps(const std::string& folder);
