#include "gfx/imagefiles.h"
#include "gfx/imagekind.h"
#include "gfx/jpeg_scans.h"
#include "gfx/jpeg_source.h"
#include "gfx/pixelpool.h"
#include "gfx/wsurface16.h"
#include "utils/datafile.h"
#include "utils/newarray.h"
#include "utils/werreur.h"
#include "utils/wbusy.h"
#include "utils/wmemory.h"
#include "utils/wfile.h"
#include "utils/wwhere.h"
#include "platform/files.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// Stopped: the loading screen read Escape or a closed window while the image decoded.
// TooMuchWork: the scans ask the decoder for far more work than the image's size calls for.
// OutOfMemory: the decoder could not have the memory it asked for.
enum class JpegResult { Ok, Damaged, Unsupported, TooLarge, TooMuchWork, Stopped, OutOfMemory };

// libjpeg's own error handler prints its line and ends the process; ours keeps quiet and jumps
// back, so the reader releases what it holds and fails the usual way, naming the file. Warnings
// (a stream that is damaged but still gives a picture) are counted and the first one kept: the
// reader says it once, in a line of its own. The error's own text is kept for the fatal message.
struct JpegErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char firstWarning[JMSG_LENGTH_MAX];
    char error[JMSG_LENGTH_MAX];
};

JpegErrors* Errors(j_common_ptr cinfo) { return reinterpret_cast<JpegErrors*>(cinfo->err); }

void ErrorExit(j_common_ptr cinfo) {
    (*cinfo->err->format_message)(cinfo, Errors(cinfo)->error);
    std::longjmp(Errors(cinfo)->jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;   // trace messages
    if (cinfo->err->num_warnings++ == 0) (*cinfo->err->format_message)(cinfo, Errors(cinfo)->firstWarning);
}

void OutputMessage(j_common_ptr) {}

// libjpeg reports its progress for each row it gives and each row of blocks it reads; a
// surface-sized image takes seconds, which the loading screen must not spend deaf to Escape.
// Every sixteenth report is enough to answer at once and costs nothing against the decoding.
// A multi-scan image reports each scan it reaches before reading it, which is where the work
// of its scans is counted. When the answer is to stop, the decoder leaves the way an error does.
struct JpegProgress {
    jpeg_progress_mgr pub;
    unsigned reports;
    bool stopped;
    JpegScanWork* scans;   // null until the header is read
    bool tooMuchWork;
};

void ProgressMonitor(j_common_ptr cinfo) {
    JpegProgress* progress = reinterpret_cast<JpegProgress*>(cinfo->progress);
    if (progress->scans && !progress->scans->Count(*reinterpret_cast<j_decompress_ptr>(cinfo))) {
        progress->tooMuchWork = true;
        std::longjmp(Errors(cinfo)->jump, 1);
    }
    if (++progress->reports % 16 != 0 || !BusyWork()) return;
    progress->stopped = true;
    std::longjmp(Errors(cinfo)->jump, 1);
}

// One JPEG stream decoded into a surface. libjpeg reports errors by longjmp: only the calls
// made through Guarded may raise one, and nothing between the jump and its target has a
// destructor to skip.
class JpegDecoder {
public:
    JpegDecoder() {
        std::memset(&cinfo, 0, sizeof cinfo);
        cinfo.err = jpeg_std_error(&errors.pub);
        errors.pub.error_exit = ErrorExit;
        errors.pub.emit_message = EmitMessage;
        errors.pub.output_message = OutputMessage;
        errors.firstWarning[0] = 0;
        errors.error[0] = 0;
        created = Guarded([this] { jpeg_create_decompress(&cinfo); });
        progress.pub.progress_monitor = ProgressMonitor;
        progress.reports = 0;
        progress.stopped = false;
        progress.scans = nullptr;
        progress.tooMuchWork = false;
        cinfo.progress = &progress.pub;
    }
    ~JpegDecoder() { jpeg_destroy_decompress(&cinfo); }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    // The image of length bytes of stream (to its end when negative) into surface. The surface
    // is made before the decoder takes the memory the image needs; a fatal error there (memory)
    // leaves this object to release the decoder. name is the file's, for that message.
    JpegResult Decode(FILE* stream, long length, const char* name, wSurface32& surface);

    // libjpeg's first warning, or null when it had none.
    const char* Warning() const { return errors.pub.num_warnings ? errors.firstWarning : nullptr; }

    // Why the image failed, for the fatal message: libjpeg's error, or what the reader found.
    const std::string& Reason() const { return reason; }

private:
    // What a call that jumped back means: an error, the scans' work, or the loading screen
    // asking to stop.
    JpegResult Failed() {
        if (progress.stopped) return JpegResult::Stopped;
        if (!progress.tooMuchWork) return Damaged();
        char passes[32];
        std::snprintf(passes, sizeof passes, "%.1f", progress.scans->Passes());
        reason = "its scans, " + std::to_string(progress.scans->Scans()) + " so far, would read the image's blocks " +
                 passes + " times over, more than the " + std::to_string(progress.scans->AllowedPasses()) +
                 " this image may take (the heaviest file an encoder writes, 100 scans sending each coefficient in "
                 "at most 14 of them, takes at most " + std::to_string(JpegScanWork::kMinPasses) + ")";
        return JpegResult::TooMuchWork;
    }
    JpegResult Damaged() {
        if (errors.pub.msg_code == JERR_OUT_OF_MEMORY) {
            reason = "the JPEG decoder could not have the memory it asked for, decoding a picture of " +
                     std::to_string(cinfo.image_width) + "x" + std::to_string(cinfo.image_height) + " pixels" +
                     (coefficients ? " whose coefficients take " + std::to_string(coefficients) + " bytes" : "");
            return JpegResult::OutOfMemory;
        }
        reason = std::string("the JPEG decoder says: ") + errors.error;
        return errors.pub.msg_code == JERR_IMAGE_TOO_BIG ? JpegResult::TooLarge : JpegResult::Damaged;
    }

    template <class F>
    bool Guarded(F call) {
        if (setjmp(errors.jump)) return false;
        call();
        return true;
    }

    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    JpegProgress progress;
    std::optional<JpegScanWork> scans;
    std::string reason;
    bool created = false;
    size_t coefficients = 0;   // the bytes of the image's coefficients the decoder keeps
    wMemoryShare memory;       // they are counted while the decoder lives
};

// A stream of more than one scan (progressive, or sequential with its components apart) is kept
// whole as coefficients until its last scan is read: 64 of two bytes a block, for every block of
// every component, rounded up to whole units of its sampling. That is the decoder's one buffer
// of the image's size (a few kilobytes of file may declare 16384x16384 pixels and take gigabytes
// there); a single scan decodes a row of blocks at a time.
size_t CoefficientBytes(j_decompress_ptr cinfo) {
    if (!jpeg_has_multiple_scans(cinfo)) return 0;
    size_t bytes = 0;
    for (int c = 0; c < cinfo->num_components; c++) {
        const jpeg_component_info& comp = cinfo->comp_info[c];
        const auto RoundUp = [](size_t n, int unit) {
            return unit > 0 ? (n + size_t(unit) - 1) / size_t(unit) * size_t(unit) : n;
        };
        bytes += RoundUp(comp.width_in_blocks, comp.h_samp_factor) *
                 RoundUp(comp.height_in_blocks, comp.v_samp_factor) * DCTSIZE2 * sizeof(JCOEF);
    }
    return bytes;
}

JpegResult JpegDecoder::Decode(FILE* stream, long length, const char* name, wSurface32& surface) {
    if (!created) return JpegResult::Damaged;
    if (!Guarded([&] {
            UseJpegSource(&cinfo, stream, length);
            jpeg_read_header(&cinfo, TRUE);
        }))
        return Damaged();
    // Checked on the header, before the decoder allocates anything of the image's size.
    const size_t w = cinfo.image_width, h = cinfo.image_height;
    if (w * h > pixelpool::kMaxPixels) {
        reason = pixelpool::TooManyPixels(w, h);
        return JpegResult::TooLarge;
    }
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) return JpegResult::Unsupported;
    // Straight into the surface's rows: its pixels are blue, green, red and a byte that libjpeg
    // fills with 255 and the reader clears (grey images come out as colour too).
    cinfo.out_color_space = JCS_EXT_BGRX;
    scans.emplace(cinfo);
    progress.scans = &*scans;
    surface.Init(int(w), int(h));
    coefficients = CoefficientBytes(&cinfo);
    memory.Take(coefficients, ("the JPEG decoder's coefficients of " + EscapeText(name)).c_str());
    if (!Guarded([&] { jpeg_start_decompress(&cinfo); })) return Failed();
    if (cinfo.output_width != w || cinfo.output_height != h || cinfo.output_components != 4) {
        reason = "the decoder's picture is not the size its header declares";
        return JpegResult::Damaged;
    }
    const bool read = Guarded([&] {
        while (cinfo.output_scanline < cinfo.output_height) {
            wPixel32* pixels = surface.Row(int(cinfo.output_scanline));
            JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels);
            if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
            for (size_t x = 0; x < w; x++) pixels[x].a = 0;
        }
        jpeg_finish_decompress(&cinfo);
    });
    return read ? JpegResult::Ok : Failed();
}

struct CloseStream {
    void operator()(FILE* f) const { std::fclose(f); }
};
using Stream = std::unique_ptr<FILE, CloseStream>;

// Decodes and says what libjpeg warned about, once, naming the file: the picture plays as
// libjpeg gave it (many real files carry such warnings). reason, when given, receives why the
// image failed.
JpegResult Read(FILE* stream, long length, const char* name, wSurface32& surface, std::string* reason = nullptr) {
    JpegDecoder decoder;
    JpegResult result = decoder.Decode(stream, length, name, surface);
    if (result == JpegResult::Ok && decoder.Warning())
        ScriptWarning("the JPEG file \"" + EscapeText(name) + "\" is damaged (" + EscapeText(decoder.Warning()) +
                      "): it shows what could be read of it");
    if (reason) *reason = decoder.Reason();
    return result;
}

}

void wSurface32::LoadJpg(const char* name) { LoadJpg(datafile, name); }

void wSurface32::LoadJpg(wDataFile& df, const char* name) {
    std::string path = ToFullPath(name);
    long length = -1;
    Stream stream(df.OpenFile(path.c_str(), &length));
    if (!stream) df.CannotRead(path);
    const long startAt = std::ftell(stream.get());
    std::string reason;
    const JpegResult result = Read(stream.get(), length, path.c_str(), *this, &reason);
    if (result == JpegResult::Ok || result == JpegResult::Stopped)   // stopped: the program is ending
        return;
    // The message names the file; what went wrong, and that the file is an entry of the packed
    // file when it is, follow it.
    if (df.Holds(path.c_str())) reason = "the entry of " + std::string(df.Path()) + (reason.empty() ? "" : ": ") + reason;
    if (result == JpegResult::OutOfMemory) OutOfMemory(path.c_str(), reason);
    std::optional<wWhereNote> note, png;
    if (!reason.empty()) note.emplace(EscapeText(reason));
    // A PNG named as a JPEG: what the file is, and how to save it, before what the decoder says.
    unsigned char start[8] = {};
    if (result == JpegResult::Damaged && std::fseek(stream.get(), startAt, SEEK_SET) == 0)
        if (std::string hint = ImageContentHint(path.c_str(), start, std::fread(start, 1, sizeof start, stream.get()));
            !hint.empty())
            png.emplace(std::move(hint));
    switch (result) {
    case JpegResult::Damaged:
        wErreur(path.c_str(), "Fichier JPEG illisible");
    case JpegResult::Unsupported:
        wErreur(path.c_str(), "Fichier JPEG non supporte (CMYK)");
    case JpegResult::TooLarge:
        wErreur(path.c_str(), "Image trop grande");
    case JpegResult::TooMuchWork:
        wErreur(path.c_str(), "Fichier JPEG non supporte (trop de passes)");

    default:
        return;
    }
}

bool ReadJpegFile(const char* path, wSurface32& out) {
    Stream stream(platform::OpenFile(path, "rb"));
    if (!stream) return false;
    // Only a file that starts like a JPEG goes to the decoder, which would report anything else.
    unsigned char start[3] = {};
    const bool jpeg = std::fread(start, 1, 3, stream.get()) == 3 && start[0] == 0xFF && start[1] == 0xD8 &&
                      start[2] == 0xFF;
    if (!jpeg || std::fseek(stream.get(), 0, SEEK_SET) != 0) return false;
    wSurface32 image;
    if (Read(stream.get(), platform::StreamSize(stream.get()), path, image) != JpegResult::Ok) {
        pixelpool::Release(image.bits);   // no one else saw the array: the picture was never given out
        return false;
    }
    out = image;
    return true;
}
