#pragma once
#include <string>

#include "gfx/wsurface16.h"

// Image files in the kinds the engine reads besides its own 24-bit TGA (wSurface32::SaveTga),
// so the demo's data holds every kind. Each ends the generator with a message when the file
// cannot be written (WriteWholeFile).

// Uncompressed TGA of 16 bits a pixel (5 bits each of red, green and blue).
void SaveTga16(const wSurface32& img, const std::string& path);
// Uncompressed TGA of 32 bits a pixel; `alpha` gives each pixel's fourth byte from its colour.
void SaveTga32(const wSurface32& img, const std::string& path, uint8_t (*alpha)(wPixel32));
// Baseline JPEG, colour, at the given quality (1 to 100).
void SaveJpeg(const wSurface32& img, const std::string& path, int quality);
