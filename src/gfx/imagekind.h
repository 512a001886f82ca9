#pragma once
#include <cstddef>
#include <string>

// Which reader a name goes to: single lower-case letters of the last three characters decide
// (any of t, g, a in their places means TGA; else any of j, p, g means JPEG), as stored scripts
// and packs expect. Names shorter than three characters go to no reader.
enum class ImageKind { None, Tga, Jpeg };
ImageKind ImageKindOf(const char* name);

// How to mend an image name, for the messages about it: name is the name as read, written the
// text the script wrote for it (the name may have stopped short of it). For a name of no kind:
// what ended it, or why its ending picks no reader, with the mended text where there is one.
// For a name that goes to a reader its extension does not say (".png" to the JPEG reader): that
// it does. Empty when there is nothing to say.
std::string ImageNameHint(const char* name, const char* written);

// For a file whose name picks a reader (shown: the name as a message gives it) and whose bytes
// begin at start (len of them): a PNG, whatever its name says, is no image a reader takes, so how
// to save it. Empty for any other file, and for a name whose hint says so already.
std::string ImageContentHint(const char* shown, const unsigned char* start, size_t len);
