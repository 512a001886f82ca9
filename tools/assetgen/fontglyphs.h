#pragma once
#include <string>

// The bitmap font's glyph folder (apart from the demo's data, which no font is part of): one
// 12x16 TGA per digit and capital letter, named by its character ("A.tga"), and the image for
// characters without a glyph, a hollow box, in the sub-folder "error" as a BMP (the format that
// folder is read in). Returns false when a file cannot be written.
bool WriteFontGlyphs(const std::string& folder);

// The glyph cell and the pattern inside it: 5x7 dots, each dot 2x2 pixels, one pixel in from
// the cell's left and top edges.
const int kGlyphWidth = 12, kGlyphHeight = 16, kGlyphDots = 2, kGlyphMargin = 1;
// The 7 rows of 5 dots of c ('#' lit), or null when c has no glyph.
const char* GlyphPattern(char c);
