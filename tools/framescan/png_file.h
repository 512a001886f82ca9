#pragma once
#include "gfx/wsurface16.h"

// Writes the surface as an 8-bit RGB PNG (stored, not compressed: a frame is 384 kB); false when
// the file cannot be written.
bool SavePng(const wSurface32& s, const char* path);
