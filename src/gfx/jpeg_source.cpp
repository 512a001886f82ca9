/*
 * Feeds libjpeg from a FILE through a source manager that reads up to 4096 bytes at a time and
 * stops after a byte budget. UseJpegSource allocates the manager in the decompressor's permanent
 * pool and installs the callbacks. libjpeg then calls FillInputBuffer whenever its buffer runs dry
 * and SkipInputData to jump over data, and both draw on the same buffer and the same left count.
 */
#include "gfx/jpeg_source.h"

#include <jerror.h>

namespace {

struct BoundedSource {
    // Kept first, so the jpeg_source_mgr pointer in cinfo->src and the struct share an address for
    // Source to cast back.
    jpeg_source_mgr pub;
    FILE* stream;
    long left;   // bytes still the image's; negative: up to the end of the stream
    bool started;
    JOCTET buffer[4096];
};

BoundedSource* Source(j_decompress_ptr cinfo) { return reinterpret_cast<BoundedSource*>(cinfo->src); }

void InitSource(j_decompress_ptr cinfo) { Source(cinfo)->started = false; }

boolean FillInputBuffer(j_decompress_ptr cinfo) {
    BoundedSource* src = Source(cinfo);
    size_t want = sizeof src->buffer;
    // With left at 100, the first fill reads 100 bytes and leaves left at 0; the next fill then
    // wants nothing and gets the end marker below.
    if (src->left >= 0 && size_t(src->left) < want) want = size_t(src->left);
    size_t got = want ? std::fread(src->buffer, 1, want, src->stream) : 0;
    if (src->left >= 0) src->left -= long(got);
    if (got == 0) {
        if (!src->started) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        // An end of image in place of the missing bytes: the decoder stops there and keeps
        // what it has.
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        got = 2;
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = got;
    src->started = true;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* pub = cinfo->src;
    // Each fill hands back at least two bytes, so count shrinks on every pass and the loop ends.
    while (size_t(count) > pub->bytes_in_buffer) {
        count -= long(pub->bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    pub->next_input_byte += count;
    pub->bytes_in_buffer -= size_t(count);
}

void TermSource(j_decompress_ptr) {}

}

void UseJpegSource(j_decompress_ptr cinfo, FILE* stream, long length) {
    cinfo->src = static_cast<jpeg_source_mgr*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(BoundedSource)));
    BoundedSource* src = Source(cinfo);
    src->pub.init_source = InitSource;
    src->pub.fill_input_buffer = FillInputBuffer;
    src->pub.skip_input_data = SkipInputData;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = TermSource;
    // An empty buffer makes the first read call FillInputBuffer.
    src->pub.bytes_in_buffer = 0;
    src->pub.next_input_byte = nullptr;
    src->stream = stream;
    src->left = length;
    src->started = false;
}
