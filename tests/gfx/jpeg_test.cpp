#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "gfx/imagefiles.h"
#include "gfx/jpeg_scans.h"
#include "gfx/pixelpool.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/image_files.h"
#include "support/memory_limit.h"
#include "support/scoped_value.h"
#include "support/stderr_capture.h"
#include "support/warnings_capture.h"
#include "support/temp_dir.h"
#include "utils/datafile.h"
#include "utils/datafile_writer.h"
#include "utils/wbusy.h"
#include "utils/wwhere.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Samples with every channel varying, components bytes a pixel.
Bytes Pattern(int w, int h, int components) {
    Bytes s;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int c = 0; c < components; c++) s.push_back(uint8_t(c == 0 ? x * 8 : c == 1 ? y * 8 : (x + y) * 4 + c));
    return s;
}

JpegCoding Progressive() {
    JpegCoding coding;
    coding.progressive = true;
    return coding;
}

// A 64x64 picture whose frame header declares w x h: a few kilobytes standing for a huge image
// (its data ends long before, as a crafted or damaged file's does).
Bytes Declaring(int w, int h, bool progressive) {
    return WithJpegSize(MakeJpeg(64, 64, Pattern(64, 64, 3), false, progressive ? Progressive() : JpegCoding{}), w,
                        h);
}

// Sizes a header may declare: past a surface's limit (2^28 pixels) the reader refuses the image
// on its header; up to it, the image is made (here the surface's allocation is what fails).
struct SizeCase {
    const char* what;
    int w, h;
    bool fits;
};
const SizeCase kSizes[] = {
    {"20000x20000", 20000, 20000, false},
    {"30000x30000", 30000, 30000, false},
    {"65500x65500, libjpeg's largest", 65500, 65500, false},
    {"65535x65535, past libjpeg's largest", 65535, 65535, false},
    {"one column past the limit", 16385, 16384, false},
    {"one row past the limit", 16384, 16385, false},
    {"4099x65500, tall", 4099, 65500, false},
    {"16384x16384, at the limit", 16384, 16384, true},
    {"65500x4096, wide", 65500, 4096, true},
    {"4098x65500, tall", 4098, 65500, true},
};

// The fatal error that loading the file gives, as "caption: text", or "" when it loads.
std::string LoadError(const char* name, wSurface32& s) {
    try {
        s.LoadJpg(name);
    } catch (const FatalError& e) {
        return e.what();
    }
    return "";
}

// What loading each size case gives, in a pool too small for the surfaces that fit.
std::vector<std::string> SizeMismatches() {
    std::vector<std::string> wrong;
    for (const SizeCase& c : kSizes)
        for (bool progressive : {false, true}) {
            WriteFile("data/size.jpg", Declaring(c.w, c.h, progressive));
            wSurface32 s;
            const std::string got = LoadError("|size.jpg", s);
            const std::string want =
                c.fits ? "BaD TriiP!!: wSurface32 : plus de memoire" : "Image trop grande: data\\size.jpg";
            // The memory bound may say more, in brackets: what was asked and what may be held.
            if (got != want && got.rfind(want + " (", 0) != 0)
                wrong.push_back(std::string(c.what) + (progressive ? " (progressive)" : " (baseline)") + ": " + got);
        }
    return wrong;
}

// libjpeg's own reading of the stream as RGB, which the reader must give with alpha 0.
std::vector<uint32_t> PlainDecode(const Bytes& jpeg, int& w, int& h) {
    jpeg_decompress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_decompress(&c);
    jpeg_mem_src(&c, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&c, TRUE);
    c.out_color_space = JCS_RGB;
    jpeg_start_decompress(&c);
    w = int(c.output_width);
    h = int(c.output_height);
    std::vector<uint32_t> pixels;
    Bytes row(size_t(w) * 3);
    while (c.output_scanline < c.output_height) {
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&c, &r, 1);
        for (int x = 0; x < w; x++) pixels.push_back(uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2]);
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    return pixels;
}

std::vector<uint32_t> Pixels(const wSurface32& s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++) out.push_back(s.Row(y)[x].Word());
    return out;
}

// The picture a load gave, or its fatal error.
struct Outcome {
    std::string error;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const Outcome& o) const {
        return error == o.error && width == o.width && height == o.height && pixels == o.pixels;
    }
};

Outcome Load(const char* name) {
    Outcome o;
    wSurface32 s;
    o.error = LoadError(name, s);
    if (o.error.empty()) {
        o.width = s.width;
        o.height = s.height;
        o.pixels = Pixels(s);
    }
    return o;
}

// A progressive stream whose second scan names a component the frame lacks: the header reads,
// the image fails once decoding has begun.
Bytes BadSecondScan() {
    Bytes jpeg = MakeJpeg(32, 32, Pattern(32, 32, 3), false, Progressive());
    int scans = 0;
    for (size_t i = 0; i + 5 < jpeg.size(); i++)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA && ++scans == 2) {
            jpeg[i + 5] = 0x77;   // the scan's first component selector
            break;
        }
    return jpeg;
}

// The stream with a comment of length bytes (its two length bytes included) after its start.
Bytes WithComment(const Bytes& jpeg, size_t length) {
    Bytes out{0xFF, 0xD8, 0xFF, 0xFE, uint8_t(length >> 8), uint8_t(length)};
    for (size_t i = 2; i < length; i++) out.push_back(uint8_t(i % 251 == 0 ? 0xFF : i));
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

// Loads file, written as data\name.jpg on disk or, packed, as an entry between two others;
// the outcome and what standard error said.
Outcome LoadPlaced(const Bytes& file, bool packed, std::string* err = nullptr) {
    if (packed) {
        WriteFile("data.wdt", BuildDataFile({{"data\\before.txt", Bytes(300, 'b'), false},
                                             {"data\\name.jpg", file, true},
                                             {"data\\after.jpg", MakeJpeg(16, 16, Pattern(16, 16, 3)), true}}));
        datafile.Init("data.wdt");
    } else {
        WriteFile("data/name.jpg", file);
    }
    Outcome o;
    const std::string said = StderrOf([&] { o = Load("|name.jpg"); });
    if (err) *err = said;
    datafile.Init("none.wdt");
    std::filesystem::remove("data/name.jpg");
    return o;
}

}

TEST(Jpeg, ASizePastASurfaceIsRefusedOnTheHeaderAndOneThatFitsIsMade) {
    TempDir dir;
    CatchFatal guard;
    pixelpool::Scope scope(size_t(1) << 20);
    for (const std::string& wrong : SizeMismatches()) ADD_FAILURE() << wrong;
}

// The same sizes with the address space bounded: an image refused on its header costs nothing,
// one that fits is refused by its surface (made before libjpeg takes memory of the image's
// size), and a legal image costs at most its surface and its coefficients (a progressive image
// keeps two bytes a sample, at 4:4:4 one and a half times the surface).
TEST(JpegDeathTest, ImagesCostTheirSurfaceAndLittleMore) {
#ifdef QUENMARA_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves the address space that the limit would bound";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    JpegCoding full = Progressive();
    full.lumaH = full.lumaV = full.chromaH = full.chromaV = 1;
    const int side = 2048;
    WriteFile("data/legal.jpg", MakeJpeg(side, side, Pattern(side, side, 3), false, full));
    const size_t surface = size_t(side) * side * 4;
    EXPECT_EXIT(
        {
            CatchFatal guard;
            LimitMemory(surface * 5 / 2 + (size_t(24) << 20));
            std::vector<std::string> wrong = SizeMismatches();
            wSurface32 s;
            const std::string legal = LoadError("|legal.jpg", s);
            if (!legal.empty() || s.width != side) wrong.push_back("the legal image: " + legal);
            for (const std::string& w : wrong) std::fprintf(stderr, "wrong: %s\n", w.c_str());
            // The child ran the test from its start, with a folder of its own, and ends without
            // unwinding: it removes the folder itself.
            std::filesystem::current_path(dir.previous);
            std::error_code ec;
            std::filesystem::remove_all(dir.path, ec);
            std::_Exit(wrong.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A picture of many scans is kept whole as coefficients until its last scan is read: they count
// in the memory bound beside its surface, so a progressive image that the machine has no room
// for ends with the memory message, sizes given, where a baseline image of the same size (decoded
// a row of blocks at a time) loads.
TEST(Jpeg, AProgressiveImageCountsItsCoefficients) {
    TempDir dir;
    CatchFatal guard;
    const int side = 2048;
    const size_t surface = size_t(side) * side * 4;
    struct Case { bool progressive; std::string text; } cases[] = {
        {false, ""},
        // 4:2:0: 256x256 blocks of luma, 128x128 of each chroma, 128 bytes a block.
        {true, "the JPEG decoder's coefficients of data\\big.jpg : plus de memoire (12.0 MB asked "},
    };
    for (const Case& c : cases) {
        WriteFile("data/big.jpg", Declaring(side, side, c.progressive));
        ScopedMemoryRoom room(static_cast<long long>(surface) + (4 << 20));
        std::string text;
        WarningsOf([&] { text = FatalOf([] { wSurface32 s("|big.jpg"); }).text; });
        EXPECT_EQ(text.substr(0, c.text.size()), c.text) << c.progressive;
    }
}

// Every coding libjpeg writes for colour and grey pictures, at sizes that are no whole number of
// blocks: the reader gives libjpeg's own picture, alpha 0. Multi-scan images keep all their
// coefficients, within the memory the reader grants the decoder.
TEST(Jpeg, EveryCodingReadsAsLibjpegDecodesIt) {
    TempDir dir;
    auto coding = [](bool progressive, bool perComponent, int lumaH, int lumaV, int chromaH, int chromaV) {
        JpegCoding c;
        c.progressive = progressive;
        c.scanPerComponent = perComponent;
        c.lumaH = lumaH, c.lumaV = lumaV, c.chromaH = chromaH, c.chromaV = chromaV;
        return c;
    };
    struct Case {
        const char* what;
        JpegCoding coding;
        bool grey;
    } cases[] = {
        {"baseline 4:2:0", {}, false},
        {"baseline 4:4:4", coding(false, false, 1, 1, 1, 1), false},
        {"baseline 4:2:2", coding(false, false, 2, 1, 1, 1), false},
        {"baseline 4:4:0", coding(false, false, 1, 2, 1, 1), false},
        {"luma 4x2 (ten blocks an MCU, the most)", coding(false, false, 4, 2, 1, 1), false},
        {"chroma sampled finer than luma", coding(false, false, 1, 1, 2, 2), false},
        {"progressive 4:2:0", coding(true, false, 0, 0, 0, 0), false},
        {"progressive 4:4:4", coding(true, false, 1, 1, 1, 1), false},
        {"progressive, luma 2x4", coding(true, false, 2, 4, 1, 1), false},
        {"a scan per component", coding(false, true, 0, 0, 0, 0), false},
        {"a scan per component, luma 4x1", coding(false, true, 4, 1, 1, 1), false},
        {"grey", {}, true},
        {"grey, progressive", Progressive(), true},
    };
    const int sizes[][2] = {{1, 1}, {37, 29}, {65, 3}, {3, 130}};
    // Read at the work the largest images may take, as small images are read with no more.
    ScopedValue<uint64_t> noFreeWork(JpegScanWork::freeWork, 0);
    for (const Case& c : cases)
        for (const auto& size : sizes) {
            const int w = size[0], h = size[1];
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(w) + "x" + std::to_string(h));
            const Bytes jpeg = MakeJpeg(w, h, Pattern(w, h, c.grey ? 1 : 3), c.grey, c.coding);
            WriteFile("data/pic.jpg", jpeg);
            const Outcome got = Load("|pic.jpg");
            ASSERT_EQ(got.error, "");
            int pw = 0, ph = 0;
            const std::vector<uint32_t> want = PlainDecode(jpeg, pw, ph);
            ASSERT_EQ(got.width, pw);
            ASSERT_EQ(got.height, ph);
            EXPECT_EQ(got.pixels, want);
        }
}

// A packed JPEG is its entry's bytes and nothing more: a file cut short reads the same from the
// pack as from the disk, whatever entry follows it (another image, packed text), picture or
// fatal error alike. (An empty file is left out: an empty entry starts where the next one does,
// which the directory cannot tell from two names for one file.)
TEST(Jpeg, ACutFileReadsTheSameFromThePackAsFromTheDisk) {
    TempDir dir;
    CatchFatal guard;
    const Bytes other = MakeJpeg(16, 16, Pattern(16, 16, 3));
    for (bool progressive : {false, true}) {
        const Bytes whole = MakeJpeg(48, 40, Pattern(48, 40, 3), false, progressive ? Progressive() : JpegCoding{});
        const size_t cuts[] = {whole.size(), whole.size() - 2, whole.size() * 3 / 4, whole.size() / 2, 400, 2};
        for (size_t cut : cuts)
            for (bool imageAfter : {true, false}) {
                SCOPED_TRACE((progressive ? "progressive, " : "baseline, ") + std::to_string(cut) + " of " +
                             std::to_string(whole.size()) + " bytes, followed by " + (imageAfter ? "an image" : "text"));
                const Bytes file(whole.begin(), whole.begin() + long(cut));
                WriteFile("data/cut.jpg", file);
                const Outcome fromDisk = Load("|cut.jpg");
                std::filesystem::remove("data/cut.jpg");
                WriteFile("data.wdt", BuildDataFile({{"data\\before.txt", Bytes(300, 'b'), false},
                                                     {"data\\cut.jpg", file, true},
                                                     {imageAfter ? "data\\after.jpg" : "data\\after.txt",
                                                      imageAfter ? other : Pattern(20, 20, 3), imageAfter}}));
                datafile.Init("data.wdt");
                const Outcome fromPack = Load("|cut.jpg");
                datafile.Init("none.wdt");
                EXPECT_EQ(fromPack.error, fromDisk.error);
                EXPECT_TRUE(fromPack == fromDisk);
                if (cut == whole.size()) {
                    EXPECT_EQ(fromDisk.error, "");
                }
                if (cut == 2) {
                    EXPECT_EQ(fromDisk.error, "Fichier JPEG illisible: data\\cut.jpg");
                }
            }
    }
}

// A damaged file that libjpeg still reads plays as it reads it, and the reader says so once,
// naming the file and the script line; a file it cannot read is the reader's fatal error. Either
// way libjpeg prints nothing of its own.
TEST(Jpeg, DamageIsOneLineOfOursNamingTheFileAndTheScriptLine) {
    TempDir dir;
    CatchFatal guard;
    const Bytes whole = MakeJpeg(64, 64, Pattern(64, 64, 3), false, Progressive());
    WriteFile("data/cut.jpg", Bytes(whole.begin(), whole.begin() + long(whole.size() / 2)));
    WriteFile("data/badscan.jpg", BadSecondScan());
    WriteFile("data/garbage.jpg", Bytes{0xFF, 0xD8, 0xFF, 0x12, 0x34, 0x56});
    const wWhereLine line("data\\script.wsc", 7, "s = Surface32 {val=file(|cut.jpg)}", false);
    std::string out, err;
    err = StderrOf([&] { out = WarningsOf([] { wSurface32 s("|cut.jpg"); }); });
    EXPECT_EQ(err, "");
    // One line, however many warnings libjpeg gave, with the first one's reason.
    EXPECT_EQ(out, "script warning: data\\script.wsc line 7: the JPEG file \"data\\cut.jpg\" is damaged (Premature end of "
                   "JPEG file): it shows what could be read of it\n");
    for (const char* name : {"|badscan.jpg", "|garbage.jpg"}) {
        std::string error;
        err = StderrOf([&] {
            out = WarningsOf([&] {
                wSurface32 s;
                error = LoadError(name, s);
            });
        });
        const std::string fatal = std::string("Fichier JPEG illisible: data\\") + (name + 1);
        EXPECT_EQ(error, fatal) << name;
        // Standard error holds our fatal message and the place it names, nothing else.
        EXPECT_EQ(err.rfind(fatal + "\n", 0), 0u) << err;
        for (size_t at = err.find('\n'); at + 1 < err.size(); at = err.find('\n', at + 1))
            EXPECT_EQ(err.compare(at + 1, 2, "  "), 0) << err;
        EXPECT_EQ(out, "") << name;
    }
}

// The built-in library answers false for a file whose decoding fails after its surface was
// made, and keeps no array for it.
TEST(Jpeg, AFailedLibraryReadKeepsNoPixels) {
    TempDir dir;
    WriteFile("badscan.jpg", BadSecondScan());
    const size_t live = pixelpool::Live();
    wSurface32 s(2, 2);
    EXPECT_FALSE(ReadJpegFile("badscan.jpg", s));
    EXPECT_EQ(s.width, 2);
    EXPECT_EQ(pixelpool::Live(), live + 1);   // s's own
}

// Decoding keeps calling the busy work (the loading screen's reading of Escape and a closed
// window): at least once every sixteen rows, while the rows are made and, for a progressive
// image, while its scans are read.
TEST(Jpeg, DecodingLetsTheLoadingScreenReadItsMessages) {
    TempDir dir;
    static int calls, stopAt;
    SetBusyHandler([] { return ++calls == stopAt; });
    const int w = 40, h = 1024;
    for (bool progressive : {false, true}) {
        WriteFile("data/tall.jpg", MakeJpeg(w, h, Pattern(w, h, 3), false, progressive ? Progressive() : JpegCoding{}));
        calls = 0;
        stopAt = -1;
        wSurface32 s("|tall.jpg");
        EXPECT_GE(calls, h / 16) << progressive;
        // Asked to stop (Escape), the decoder gives up at once, without a fatal error.
        const int whole = calls;
        calls = 0;
        stopAt = 3;
        CatchFatal guard;
        EXPECT_EQ(FatalOf([] { wSurface32 t("|tall.jpg"); }).caption, "") << progressive;
        EXPECT_EQ(calls, 3) << progressive << " of " << whole;
    }
    SetBusyHandler(nullptr);
}

// A fatal error names the file, and after it says why, and that the file is an entry of the
// packed file when it is one.
TEST(Jpeg, AFailureSaysWhyAndWhetherTheFileIsPacked) {
    TempDir dir;
    CatchFatal guard;
    ScopedValue<uint64_t> noFreeWork(JpegScanWork::freeWork, 0);
    const Bytes progressive = MakeJpeg(64, 64, Pattern(64, 64, 3), false, Progressive());
    const std::string decoder = "the JPEG decoder says: ";
    struct Case {
        const char* what;
        Bytes file;
        const char* caption;
        std::string why;
    } cases[] = {
        {"a marker libjpeg does not know", {0xFF, 0xD8, 0xFF, 0x24, 0x34, 0x56}, "Fichier JPEG illisible",
         decoder + "Unsupported marker type 0x24"},
        {"65535x1, past libjpeg's longest side", Declaring(65535, 1, false), "Image trop grande",
         decoder + "Maximum supported image dimension is 65500 pixels"},
        {"20000x20000, past a surface", Declaring(20000, 20000, false), "Image trop grande",
         "a 20000x20000 image has 400000000 pixels, more than the 268435456 of a surface"},
        {"a scan of a component the frame lacks", BadSecondScan(), "Fichier JPEG illisible",
         decoder + "Invalid component ID 119 in SOS"},
        // 24 passes of 96 blocks of 72 steps: the DC scan's 96 blocks of 9 steps, then 198 of the
        // luma's first AC scan (64 blocks of 13 steps); the 199th is the file's scan 200.
        {"the luma's first AC scan 199 times", RepeatingScan(progressive, 1, 199),
         "Fichier JPEG non supporte (trop de passes)",
         "its scans, 200 so far, would read the image's blocks 24.1 times over, more than the 24 this image may take "
         "(the heaviest file an encoder writes, 100 scans sending each coefficient in at most 14 of them, takes at "
         "most 24)"},
    };
    for (const Case& c : cases)
        for (bool packed : {false, true}) {
            std::string err;
            const Outcome o = LoadPlaced(c.file, packed, &err);
            EXPECT_EQ(o.error, std::string(c.caption) + ": data\\name.jpg") << c.what;
            EXPECT_EQ(err, std::string(c.caption) + ": data\\name.jpg\n  at " + (packed ? "the entry of data.wdt: " : "") +
                               c.why + "\n")
                << c.what;
        }
    // The file's ten scans take 20416 steps: with 175 copies of that scan (174 more) it is read,
    // with libjpeg's warning, and with 176 it is not.
    EXPECT_EQ(LoadPlaced(RepeatingScan(progressive, 1, 175), false).error, "");
    EXPECT_NE(LoadPlaced(RepeatingScan(progressive, 1, 176), false).error, "");
}

// libjpeg skips the segments it keeps nothing of (comments, application data) through the
// reader's source, which holds 4096 bytes at a time: a segment of any length is skipped over as
// many of them as it takes, and only within the file's own bytes, as a cut file shows: from the
// packed file it fails as from the disk, never reading on into the next entry.
TEST(Jpeg, ASegmentLongerThanTheSourcesBufferIsSkippedWithinTheFile) {
    TempDir dir;
    CatchFatal guard;
    const Bytes plain = MakeJpeg(48, 40, Pattern(48, 40, 3));
    const Outcome want = LoadPlaced(plain, false);
    ASSERT_EQ(want.error, "");
    for (size_t length : {100, 4094, 4095, 4096, 4097, 8200, 65535})
        for (bool packed : {false, true}) {
            std::string err;
            EXPECT_TRUE(LoadPlaced(WithComment(plain, length), packed, &err) == want) << length << (packed ? ", packed" : "");
            EXPECT_EQ(err, "") << length;
        }
    const Bytes commented = WithComment(plain, 20000);
    const Bytes cut(commented.begin(), commented.begin() + 10000);
    for (bool packed : {false, true}) {
        std::string err;
        const Outcome o = LoadPlaced(cut, packed, &err);
        EXPECT_EQ(o.error, "Fichier JPEG illisible: data\\name.jpg") << packed;
        EXPECT_NE(err.find("the JPEG decoder says: JPEG datastream contains no image\n"), std::string::npos) << err;
    }
}
