#include "gfx/imagefiles.h"
#include "gfx/pixelpool.h"
#include "gfx/wsurface16.h"
#include "utils/datafile.h"
#include "utils/werreur.h"
#include "utils/wfile.h"
#include "platform/files.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

namespace {

// libjpeg's own error handler ends the process; ours jumps back so the reader can release
// what it holds and fail the usual way, naming the file.
struct JpegError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void ErrorExit(j_common_ptr cinfo) {
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

enum class JpegResult { Ok, Damaged, TooLarge };

// Plain C-style code only between setjmp and longjmp: nothing here has a destructor.
JpegResult Decode(FILE* stream, wSurface32& surface) {
    jpeg_decompress_struct cinfo;
    JpegError jerr;
    JSAMPLE* volatile row = nullptr;
    cinfo.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = ErrorExit;
    if (setjmp(jerr.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::free(row);
        return JpegResult::Damaged;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, stream);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;   // grey images come out as RGB too
    jpeg_start_decompress(&cinfo);
    JpegResult result = JpegResult::Ok;
    size_t w = cinfo.output_width, h = cinfo.output_height;
    if (cinfo.output_components != 3) result = JpegResult::Damaged;
    else if (w * h > pixelpool::kMaxPixels) result = JpegResult::TooLarge;
    else row = static_cast<JSAMPLE*>(std::malloc(w * 3 + 1));
    if (!row) {
        jpeg_destroy_decompress(&cinfo);
        return result == JpegResult::Ok ? JpegResult::TooLarge : result;
    }
    surface.Init(int(w), int(h));
    while (cinfo.output_scanline < cinfo.output_height) {
        wPixel32* out = surface.Row(int(cinfo.output_scanline));
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) break;
        const JSAMPLE* p = row;
        for (size_t x = 0; x < w; x++, p += 3) out[x] = wRGB(p[0], p[1], p[2]);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::free(row);
    return JpegResult::Ok;
}

}

void wSurface32::LoadJpg(const char* name) { LoadJpg(datafile, name); }

void wSurface32::LoadJpg(wDataFile& df, const char* name) {
    std::string path = ToFullPath(name);
    FILE* stream = df.OpenFile(path.c_str());
    if (!stream) df.CannotRead(path);
    JpegResult result = Decode(stream, *this);
    std::fclose(stream);
    if (result == JpegResult::Damaged) wErreur(path.c_str(), "Fichier JPEG illisible");
    if (result == JpegResult::TooLarge) wErreur(path.c_str(), "Image trop grande");
}

bool ReadJpegFile(const char* path, wSurface32& out) {
    FILE* stream = platform::OpenFile(path, "rb");
    if (!stream) return false;
    // Only a file that starts like a JPEG goes to the decoder, which would report anything else.
    unsigned char start[3] = {};
    const bool jpeg = std::fread(start, 1, 3, stream) == 3 && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF;
    wSurface32 image;
    const bool read = jpeg && std::fseek(stream, 0, SEEK_SET) == 0 && Decode(stream, image) == JpegResult::Ok;
    std::fclose(stream);
    if (read) out = image;
    return read;
}
