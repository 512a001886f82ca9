#pragma once
#include <cstdio>

#include <jpeglib.h>

// Gives the decoder at most length bytes of stream, from where the stream stands (all of it up
// to its end when length is negative). A JPEG stored in the packed file is followed by the other
// entries: the decoder must see the image's own bytes and nothing after them, so that a cut
// image reads the same from the pack as from its own file. Past the last byte the decoder is
// handed an end of image, after a warning, as for a file that ends early; a stream with no byte
// at all is an error. The caller keeps the stream open while the decoder reads and closes it.
void UseJpegSource(j_decompress_ptr cinfo, FILE* stream, long length);
