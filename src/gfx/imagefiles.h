#pragma once
#include <cstddef>

class wSurface32;

// The engine's TGA and JPEG readers for files on disk that may hold anything (the built-in image
// library reads through them). Unlike the fatal readers of LoadImg, these answer false when the
// file is not an image of their kind that they can read whole, and leave out untouched then.
// path is a file on disk (no data-folder prefix, never the packed data file).

// A TGA that the TGA reader takes (uncompressed true colour of 15, 16, 24 or 32 bits, or 8-bit
// grey or colour-mapped) and that holds every pixel its header announces.
bool ReadTgaFile(const char* path, wSurface32& out);
// A JPEG stream (the file starts with the JPEG start marker) that decodes without error.
bool ReadJpegFile(const char* path, wSurface32& out);

// SaveTga's file (24 bits, bottom-up, the name used as written), written whole or not at all:
// false where it cannot be written whole (errno then tells why, when the system said), and then
// an earlier file of that name is as it was. message, when given, receives SaveTga's fatal text.
bool WriteTgaFile(const wSurface32& s, const char* name, char* message = nullptr, size_t messageSize = 0);
