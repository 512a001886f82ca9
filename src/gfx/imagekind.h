#pragma once

// Which reader a name goes to: single lower-case letters of the last three characters decide
// (any of t, g, a in their places means TGA; else any of j, p, g means JPEG), as stored scripts
// and packs expect. Names shorter than three characters go to no reader.
enum class ImageKind { None, Tga, Jpeg };
ImageKind ImageKindOf(const char* name);
