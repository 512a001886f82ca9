#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "gfx/imagefiles.h"
#include "gfx/imagekind.h"
#include "gfx/nviewlib.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/image_files.h"
#include "support/temp_dir.h"
#include "support/warnings_capture.h"
#include "utils/datafile.h"
#include "utils/datafile_writer.h"
#include "utils/wfile.h"
#include "utils/wwhere.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t At(const wSurface32& s, int x, int y) { return s.Row(y)[x].Word(); }

wFileBuf Buffer(const Bytes& bytes) {
    wFileBuf b(int(bytes.size()));
    std::memcpy(b.data, bytes.data(), bytes.size());
    return b;
}

void ExpectSame(const wSurface32& a, const wSurface32& b) {
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    for (int y = 0; y < a.height; y++)
        for (int x = 0; x < a.width; x++) ASSERT_EQ(At(a, x, y), At(b, x, y)) << x << "," << y;
}

// A picture with every channel varying, for the JPEG tests.
Bytes Gradient(int w, int h) {
    Bytes s;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            s.push_back(uint8_t(x * 8));
            s.push_back(uint8_t(y * 8));
            s.push_back(uint8_t((x + y) * 4));
        }
    return s;
}

}

TEST(Tga, ReadsEveryDepthBottomRowFirstWithAlphaZero) {
    // Bottom row blue, green; top row red, white.
    Bytes bgr = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    Bytes bgra = {255, 0, 0, 9, 0, 255, 0, 9, 0, 0, 255, 9, 255, 255, 255, 9};
    Bytes words = {0x1F, 0x00, 0xE0, 0x03, 0x00, 0x7C, 0xFF, 0x7F};
    // An identification field and a colour map come before the pixels; a true-colour picture
    // uses neither, but its pixels start after them.
    const Bytes id = {'i', 'd', '!'}, map24(4 * 3, 0x11), map16(2 * 2, 0x22), map8(5, 0x33);
    struct Case { const char* what; Bytes file; uint32_t max; } cases[] = {
        {"24 bits", MakeTga(2, 2, 24, bgr), 255},
        {"32 bits", MakeTga(2, 2, 32, bgra), 255},
        {"16 bits", MakeTga(2, 2, 16, words), 248},
        {"15 bits", MakeTga(2, 2, 15, words), 248},
        {"top-left origin, still read bottom-up", MakeTga(2, 2, 24, bgr, 0x20), 255},
        {"24 bits after an id field", MakeTgaOf(2, 2, 24, 2, bgr, {}, 24, 0, id), 255},
        {"32 bits after a 24-bit map", MakeTgaOf(2, 2, 32, 2, bgra, map24), 255},
        {"16 bits after an id field and a 16-bit map", MakeTgaOf(2, 2, 16, 2, words, map16, 16, 3, id), 248},
        {"15 bits after an 8-bit map", MakeTgaOf(2, 2, 15, 2, words, map8, 8), 248},
    };
    CatchFatal guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wSurface32 s;
        try {
            s.loadtga(Buffer(c.file));
        } catch (const FatalError& e) {
            ADD_FAILURE() << e.caption;
            continue;
        }
        ASSERT_EQ(s.width, 2);
        ASSERT_EQ(s.height, 2);
        EXPECT_EQ(s.pitch, 2);
        uint32_t m = c.max;
        EXPECT_EQ(At(s, 0, 0), m << 16);                    // red
        EXPECT_EQ(At(s, 1, 0), m << 16 | m << 8 | m);       // white
        EXPECT_EQ(At(s, 0, 1), m);                          // blue
        EXPECT_EQ(At(s, 1, 1), m << 8);                     // green
    }
}

// A file the reader cannot take whole ends the program, naming the file: a picture of guesses
// (pixels of a depth or an encoding it does not know, read as if uncompressed) would play
// silently wrong, and a header alone would make a blank picture of any size it claims.
TEST(Tga, UnreadableFilesAreFatalNamingTheFile) {
    wSurface32 s(3, 3);
    s.loadtga(wFileBuf());   // an unfilled buffer changes nothing
    EXPECT_EQ(s.width, 3);

    const Bytes bgr(2 * 2 * 3, 0x40), map24(2 * 3, 0x11);
    auto withHeaderByte = [](Bytes file, size_t at, uint8_t value) {
        file[at] = value;
        return file;
    };
    auto cut = [](Bytes file, size_t size) {
        file.resize(size);
        return file;
    };
    const char* const kCut = "Fichier TGA tronque";
    const char* const kUnsupported = "Format TGA non supporte";
    struct Bad { const char* what; Bytes file; const char* caption; } bad[] = {
        {"header cut short", Bytes(10), kCut},
        {"pixels cut short", MakeTga(100, 100, 24, Bytes(100 * 100 * 3 - 1)), kCut},
        {"pixels cut short after an id field", MakeTgaOf(2, 2, 24, 2, Bytes(11), {}, 24, 0, {1, 2, 3}), kCut},
        {"pixels cut short after a map", MakeTgaOf(2, 2, 32, 2, Bytes(15), map24), kCut},
        {"map cut short", cut(MakeTgaOf(2, 2, 24, 2, bgr, map24), 18 + 2), kCut},
        {"too large", MakeTga(65535, 65535, 32, Bytes(64)), "Image trop grande"},
        {"depth 0, a header claiming 65535x4096", MakeTga(65535, 4096, 0, Bytes()), kUnsupported},
        {"depth 0", MakeTga(2, 2, 0, bgr), kUnsupported},
        {"depth 1", MakeTga(2, 2, 1, bgr), kUnsupported},
        {"depth 4", MakeTga(2, 2, 4, bgr), kUnsupported},
        {"depth 12", MakeTga(2, 2, 12, bgr), kUnsupported},
        {"depth 48", MakeTga(2, 2, 48, Bytes(24)), kUnsupported},
        {"depth 64", MakeTga(2, 2, 64, Bytes(32)), kUnsupported},
        {"run-length colour-mapped (type 9), 16 bits", MakeTgaOf(2, 2, 16, 9, Bytes(8), map24), kUnsupported},
        {"run-length true colour (type 10)", MakeTgaOf(2, 2, 24, 10, bgr), kUnsupported},
        {"run-length true colour (type 10), 32 bits", MakeTgaOf(2, 2, 32, 10, Bytes(16)), kUnsupported},
        {"run-length grey (type 11), 16 bits", MakeTgaOf(2, 2, 16, 11, Bytes(8)), kUnsupported},
        {"colour-mapped at 16 bits", MakeTgaOf(2, 2, 16, 1, Bytes(8), map24), kUnsupported},
        {"grey at 16 bits", MakeTgaOf(2, 2, 16, 3, Bytes(8)), kUnsupported},
        {"colour-mapped at 24 bits", MakeTgaOf(2, 2, 24, 1, bgr, map24), kUnsupported},
        {"no image data (type 0)", MakeTgaOf(2, 2, 24, 0, bgr), kUnsupported},
        {"unknown image type 33", MakeTgaOf(2, 2, 24, 33, bgr), kUnsupported},
        {"unknown map type", withHeaderByte(MakeTga(2, 2, 24, bgr), 1, 2), kUnsupported},
        // What the file is comes before the size it claims.
        {"no image data (type 0), 65535x65535", MakeTgaOf(65535, 65535, 24, 0, Bytes()), kUnsupported},
        {"run-length true colour (type 10), 65535x65535", MakeTgaOf(65535, 65535, 32, 10, Bytes(64)), kUnsupported},
        {"unknown map type, 65535x65535", withHeaderByte(MakeTga(65535, 65535, 24, bgr), 1, 2), kUnsupported},
    };
    CatchFatal guard;
    for (const Bad& c : bad) {
        SCOPED_TRACE(c.what);
        try {
            s.loadtga(Buffer(c.file), "data\\bad.tga");
            ADD_FAILURE() << "read as a " << s.width << "x" << s.height << " picture";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, "data\\bad.tga");
            EXPECT_EQ(e.caption, c.caption);
        }
    }
}

// 8-bit pictures: grey levels become that level in red, green and blue; colour-mapped pixels take
// their map entry (of any true-colour depth, numbered from the map's first index), after any
// identification field. Rows are stored bottom first, as for the other depths.
TEST(Tga, ReadsEightBitGreyAndColourMappedFiles) {
    const Bytes indexes = {0, 1, 2, 3};   // bottom row 0, 1; top row 2, 3
    const Bytes map24 = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};   // blue, green, red, white
    const Bytes map32 = {255, 0, 0, 9, 0, 255, 0, 9, 0, 0, 255, 9, 255, 255, 255, 9};
    const Bytes map16 = {0x1F, 0x00, 0xE0, 0x03, 0x00, 0x7C, 0xFF, 0x7F};
    struct Case { const char* what; Bytes file; uint32_t topLeft, topRight, bottomLeft, bottomRight; } cases[] = {
        {"grey", MakeTga8(2, 2, 3, {0, 255, 10, 128}), 0x0A0A0A, 0x808080, 0x000000, 0xFFFFFF},
        {"grey after an id field", MakeTga8(2, 2, 3, {0, 255, 10, 128}, {}, 24, 0, {'i', 'd'}), 0x0A0A0A, 0x808080,
         0x000000, 0xFFFFFF},
        {"grey with an unused map", MakeTga8(2, 2, 3, {7, 7, 7, 7}, map24), 0x070707, 0x070707, 0x070707, 0x070707},
        {"24-bit map", MakeTga8(2, 2, 1, indexes, map24), 0xFF0000, 0xFFFFFF, 0x0000FF, 0x00FF00},
        {"32-bit map", MakeTga8(2, 2, 1, indexes, map32, 32), 0xFF0000, 0xFFFFFF, 0x0000FF, 0x00FF00},
        {"16-bit map", MakeTga8(2, 2, 1, indexes, map16, 16), 0xF80000, 0xF8F8F8, 0x0000F8, 0x00F800},
        {"map from entry 200, id field", MakeTga8(2, 2, 1, {200, 201, 202, 203}, map24, 24, 200, {1, 2, 3}),
         0xFF0000, 0xFFFFFF, 0x0000FF, 0x00FF00},
    };
    CatchFatal guard;
    for (const Case& c : cases) {
        wSurface32 s(1, 1);
        try {
            s.loadtga(Buffer(c.file), "data\\map.tga");
        } catch (const FatalError& e) {
            ADD_FAILURE() << c.what << ": " << e.caption;
            continue;
        }
        ASSERT_EQ(s.width, 2) << c.what;
        ASSERT_EQ(s.height, 2) << c.what;
        EXPECT_EQ(At(s, 0, 0), c.topLeft) << c.what;
        EXPECT_EQ(At(s, 1, 0), c.topRight) << c.what;
        EXPECT_EQ(At(s, 0, 1), c.bottomLeft) << c.what;
        EXPECT_EQ(At(s, 1, 1), c.bottomRight) << c.what;
    }

    Bytes noMapType = MakeTga8(2, 2, 1, indexes, map24);
    noMapType[1] = 0;
    Bytes mapType2 = MakeTga8(2, 2, 3, indexes);
    mapType2[1] = 2;
    Bytes rle = MakeTga8(2, 2, 3, indexes);
    rle[2] = 11;
    Bytes mappedRle = MakeTga8(2, 2, 1, indexes, map24);
    mappedRle[2] = 9;
    Bytes mapDepth8 = MakeTga8(2, 2, 1, indexes, Bytes(4, 1), 8);
    Bytes mapCut = MakeTga8(2, 2, 1, indexes, map24);
    mapCut.resize(18 + 6);
    struct Bad { const char* what; Bytes file; const char* caption; } bad[] = {
        {"pixels cut short", MakeTga8(4, 4, 3, Bytes(15)), "Fichier TGA tronque"},
        {"colour map cut short", mapCut, "Fichier TGA tronque"},
        {"index past the map", MakeTga8(2, 2, 1, {0, 1, 2, 4}, map24), "TGA 8 bits invalide"},
        {"index before the map", MakeTga8(2, 2, 1, {5, 6, 7, 4}, map24, 24, 5), "TGA 8 bits invalide"},
        {"mapped without a map", MakeTga8(2, 2, 1, indexes), "TGA 8 bits invalide"},
        {"map flag off", noMapType, "TGA 8 bits invalide"},
        {"8-bit map entries", mapDepth8, "TGA 8 bits invalide"},
        {"compressed grey", rle, "TGA 8 bits invalide"},
        {"compressed mapped", mappedRle, "TGA 8 bits invalide"},
        {"compressed grey, 65535x65535", MakeTgaOf(65535, 65535, 8, 11, Bytes(64)), "TGA 8 bits invalide"},
        {"too large", MakeTga8(65535, 65535, 3, Bytes(64)), "Image trop grande"},
        // No 8-bit picture at all: a kind no reader takes.
        {"unknown map type", mapType2, "Format TGA non supporte"},
        {"true colour at 8 bits", MakeTga(2, 2, 8, indexes), "Format TGA non supporte"},
        {"no image data (type 0) at 8 bits", MakeTgaOf(2, 2, 8, 0, indexes), "Format TGA non supporte"},
        {"run-length true colour (type 10) at 8 bits", MakeTgaOf(2, 2, 8, 10, indexes), "Format TGA non supporte"},
        {"unknown image type 33 at 8 bits", MakeTgaOf(2, 2, 8, 33, indexes), "Format TGA non supporte"},
        {"no image data (type 0) at 8 bits, 65535x65535", MakeTgaOf(65535, 65535, 8, 0, Bytes()),
         "Format TGA non supporte"},
    };
    for (const Bad& c : bad) {
        SCOPED_TRACE(c.what);
        wSurface32 s;
        try {
            s.loadtga(Buffer(c.file), "data\\bad.tga");
            ADD_FAILURE() << "read as a " << s.width << "x" << s.height << " picture";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, "data\\bad.tga");
            EXPECT_EQ(e.caption, c.caption);
        }
    }
}

// A file stored top row first is read bottom row first all the same, so its picture comes out
// upside down, as it always has; one warning line names the file and the script line loading
// it. The descriptor's other bits (alpha bits, right-to-left) say nothing of the rows.
TEST(Tga, TopRowFirstFilesAreReadBottomUpWithAWarning) {
    const Bytes bgr = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};   // bottom-up: blue, green; red, white
    Bytes grey = MakeTga8(2, 2, 3, {0x10, 0x20, 0x30, 0x40});
    grey[17] = 0x20;
    struct Case { const char* what; Bytes file; uint32_t topLeft; bool warned; } cases[] = {
        {"24 bits, top row first", MakeTga(2, 2, 24, bgr, 0x20), 0xFF0000, true},
        {"8-bit grey, top row first", grey, 0x303030, true},
        {"top row first, right to left", MakeTga(2, 2, 24, bgr, 0x30), 0xFF0000, true},
        {"alpha bits only", MakeTga(2, 2, 24, bgr, 0x08), 0xFF0000, false},
        {"right to left", MakeTga(2, 2, 24, bgr, 0x10), 0xFF0000, false},
    };
    wWhereLine line("data\\script.wsc", 4, "[time(0)|time(9)] Surface32 s { val=file(|gfx\\top.tga) }", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wSurface32 s;
        const std::string out = WarningsOf([&] { s.loadtga(Buffer(c.file), "data\\gfx\\top.tga"); });
        EXPECT_EQ(At(s, 0, 0), c.topLeft);
        EXPECT_EQ(out, c.warned ? "script warning: data\\script.wsc line 4: the TGA file \"data\\gfx\\top.tga\" is "
                                  "stored top row first: it is read bottom row first, so it shows upside down (store "
                                  "it bottom row first)\n"
                                : "");
    }
}

TEST(Tga, LoadingOverASharedSurfaceLeavesItsOldPixelsToTheirViews) {
    // A view and a copy taken before the load keep reading the old pixels: the image gets a new
    // array and the old one is never freed (under ASan a freed array reports here; without it
    // the allocator hands the freed block straight back to the new image).
    for (int depth : {24, 32, 8}) {
        wSurface32 s(4, 4);
        for (int k = 0; k < 16; k++) s.Row(k / 4)[k % 4] = wPixel32::FromWord(0x01020300u + unsigned(k));
        wSurface32 copy = s;
        wSurface32 view = wSurface32Window(s, 1, 1, 3, 3);
        const wPixel32* old = s.bits;
        Bytes pixels(16 * size_t(depth / 8), 0xEE);
        s.loadtga(Buffer(depth == 8 ? MakeTga8(4, 4, 3, pixels) : MakeTga(4, 4, depth, pixels)));
        EXPECT_NE(s.bits, old) << depth;
        EXPECT_EQ(At(s, 0, 0), 0x00EEEEEEu) << depth;
        EXPECT_EQ(At(view, 0, 0), 0x01020305u) << depth;
        EXPECT_EQ(At(view, 1, 1), 0x0102030Au) << depth;
        for (int k = 0; k < 16; k++) ASSERT_EQ(At(copy, k % 4, k / 4), 0x01020300u + unsigned(k)) << depth;
        view.Row(0)[0] = wPixel32::FromWord(7);   // still writable: the array is alive
        EXPECT_EQ(At(copy, 1, 1), 7u);
    }
}

TEST(Tga, GrabIsA24BitBottomUpFileThatReadsBack) {
    TempDir dir;
    wSurface32 frame(512, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 512; x++) frame.Row(y)[x] = wRGB(x & 255, y, (x ^ y) & 255, 77);
    frame.SaveTga("grab.tga");
    Bytes file = ReadFile("grab.tga");
    ASSERT_EQ(file.size(), 393234u);
    EXPECT_EQ(file[2], 2);
    EXPECT_EQ(Bytes(file.begin() + 12, file.begin() + 18), (Bytes{0x00, 0x02, 0x00, 0x01, 0x18, 0x00}));
    EXPECT_EQ(file[18], frame.Row(255)[0].b);   // the bottom row comes first
    wSurface32 back("grab.tga");
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 512; x++) ASSERT_EQ(At(back, x, y), At(frame, x, y) & 0xFFFFFF);

    // A view is written through its pitch.
    wSurface32 view = wSurface32Window(frame, 10, 20, 13, 22);
    view.SaveTga("view.tga");
    wSurface32 v("view.tga");
    EXPECT_EQ(v.width, 3);
    EXPECT_EQ(At(v, 2, 1), At(frame, 12, 21) & 0xFFFFFF);

    CatchFatal guard;
    try {
        frame.SaveTga("no/such/folder/grab.tga");
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "sauvegarde du Fichier TGA impossible : no/such/folder/grab.tga");
    }
}

TEST(LoadImg, ChoosesTheReaderByTheLastThreeLetters) {
    struct Case { const char* name; ImageKind kind; } cases[] = {
        {"a.tga", ImageKind::Tga}, {"a.jpg", ImageKind::Jpeg}, {"a.jpeg", ImageKind::Jpeg},
        {"a.png", ImageKind::Jpeg}, {"a.TGA", ImageKind::None}, {"a.JPG", ImageKind::None},
        {"a.bmp", ImageKind::None}, {"ab", ImageKind::None}, {"", ImageKind::None},
        {"xga", ImageKind::Tga}, {"x.spa", ImageKind::Tga},
    };
    for (const Case& c : cases) EXPECT_EQ(ImageKindOf(c.name), c.kind) << c.name;

    CatchFatal guard;
    for (const char* name : {"|a.TGA", "a.bmp", "ab", ""}) {
        try {
            wSurface32 s(name);
            FAIL() << name;
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, name);
            EXPECT_EQ(e.caption, "File format not supported");
        }
    }
}

TEST(Jpeg, FromThePackedFileEqualsFromDisk) {
    TempDir dir;
    Bytes jpeg = MakeJpeg(24, 16, Gradient(24, 16));
    Bytes greyJpeg = MakeJpeg(8, 8, Bytes(64, 100), true);
    WriteFile("data/pic.jpg", jpeg);
    WriteFile("data/grey.jpg", greyJpeg);
    WriteFile("data.wdt", BuildDataFile({
        {"data\\first.txt", Bytes(500, 'x'), false},
        {"data\\gfx\\pic.jpg", jpeg, true},
        {"data\\after.txt", Bytes(300, 'y'), false},
    }));
    wSurface32 fromDisk("|pic.jpg");
    ASSERT_EQ(fromDisk.width, 24);
    ASSERT_EQ(fromDisk.height, 16);
    EXPECT_EQ(At(fromDisk, 0, 0) >> 24, 0u);
    datafile.Init("data.wdt");
    wSurface32 fromPack("|GFX\\Pic.jpg");
    datafile.Init("none.wdt");
    ExpectSame(fromDisk, fromPack);

    wSurface32 grey("|grey.jpg");   // grey images come out as RGB
    ASSERT_EQ(grey.width, 8);
    wPixel32 p = grey.Row(3)[3];
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(p.g, p.b);
    EXPECT_NEAR(p.r, 100, 2);
}

TEST(Jpeg, DamagedOrMissingFilesAreFatalNamingTheFile) {
    TempDir dir;
    datafile.Init("data.wdt");   // none here
    const std::string disk = std::filesystem::current_path().string() + "/data/";
    Bytes jpeg = MakeJpeg(16, 16, Gradient(16, 16));
    Bytes damaged = jpeg;
    for (size_t i = 2; i < 40; i++) damaged[i] = 0x55;
    WriteFile("data/bad.jpg", damaged);
    WriteFile("data/notjpeg.jpg", "plain text");
    WriteFile("data/empty.jpg", "");
    // CMYK pictures are sound JPEG files of a kind the reader does not turn into colours.
    for (J_COLOR_SPACE stored : {JCS_CMYK, JCS_YCCK}) {
        JpegCoding coding;
        coding.stored = stored;
        WriteFile(stored == JCS_CMYK ? "data/cmyk.jpg" : "data/ycck.jpg",
                  MakeJpeg(16, 8, Bytes(16 * 8 * 4, 90), false, coding));
    }
    CatchFatal guard;
    std::filesystem::create_directories("data/folder.jpg");
    std::filesystem::create_directories("data/folder.tga");
    struct Case { const char* name; std::string text; const char* caption; } cases[] = {
        {"|bad.jpg", "data\\bad.jpg", "Fichier JPEG illisible"},
        {"|notjpeg.jpg", "data\\notjpeg.jpg", "Fichier JPEG illisible"},
        {"|empty.jpg", "data\\empty.jpg", "Fichier JPEG illisible"},
        {"|cmyk.jpg", "data\\cmyk.jpg", "Fichier JPEG non supporte (CMYK)"},
        {"|ycck.jpg", "data\\ycck.jpg", "Fichier JPEG non supporte (CMYK)"},
        {"|missing.jpg", "data\\missing.jpg (no data.wdt, nor on disk at " + disk + "missing.jpg)", "Fichier absent"},
        {"|missing.tga", "data\\missing.tga (no data.wdt, nor on disk at " + disk + "missing.tga)", "Fichier absent"},
        {"|folder.jpg", "data\\folder.jpg (no data.wdt; on disk at " + disk + "folder.jpg: a folder, not a regular file)",
         "Fichier illisible"},
        {"|folder.tga", "data\\folder.tga (no data.wdt; on disk at " + disk + "folder.tga: a folder, not a regular file)",
         "Fichier illisible"},
    };
    for (const Case& c : cases) {
        try {
            wSurface32 s(c.name);
            FAIL() << c.name;
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, c.text);
            EXPECT_EQ(e.caption, c.caption);
        }
    }
}

TEST(Bitmap, ReadsBmpFilesAndConvertsEveryDepth) {
    TempDir dir;
    // A 2 x 2 24-bit BMP, rows bottom-up and padded to four bytes.
    Bytes bmp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0,
                 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,
                 0, 0, 0, 0, 0, 0, 0, 0,
                 255, 0, 0, 0, 255, 0, 0, 0,        // bottom: blue, green
                 0, 0, 255, 255, 255, 255, 0, 0};   // top: red, white
    WriteFile("data/err.bmp", bmp);
    wSurface32 s;
    ASSERT_TRUE(s.Load("|err.bmp"));
    ASSERT_EQ(s.width, 2);
    EXPECT_EQ(At(s, 0, 0), 0xFF0000u);
    EXPECT_EQ(At(s, 1, 0), 0xFFFFFFu);
    EXPECT_EQ(At(s, 0, 1), 0x0000FFu);
    EXPECT_EQ(At(s, 1, 1), 0x00FF00u);
    EXPECT_FALSE(s.Load("|missing.bmp"));
    WriteFile("data/notbmp.bmp", "junk");
    EXPECT_FALSE(s.Load("|notbmp.bmp"));
    EXPECT_EQ(s.width, 2);   // untouched

    wSurface32 c(2, 1);
    Bytes w565 = {0x00, 0xF8, 0x1F, 0x00};   // red 248, then blue 248
    ConvertBitmapPixels(w565.data(), 2, 1, 16, c);
    EXPECT_EQ(At(c, 0, 0), 0xF80000u);
    EXPECT_EQ(At(c, 1, 0), 0x0000F8u);
    Bytes bgrx = {1, 2, 3, 4, 5, 6, 7, 8};
    ConvertBitmapPixels(bgrx.data(), 2, 1, 32, c);
    EXPECT_EQ(At(c, 1, 0), 0x070605u);
}

// The built-in library reads TGA and JPEG files too, through the engine's own readers, and
// answers false for anything none of its readers takes whole, leaving the surface as it was.
TEST(Bitmap, ReadsTgaAndJpegFilesThroughTheEngineReaders) {
    TempDir dir;
    Bytes bgr = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    Bytes bgra = {255, 0, 0, 9, 0, 255, 0, 9, 0, 0, 255, 9, 255, 255, 255, 9};
    Bytes words = {0x1F, 0x00, 0xE0, 0x03, 0x00, 0x7C, 0xFF, 0x7F};
    const Bytes jpeg = MakeJpeg(24, 16, Gradient(24, 16));
    // The pictures as literal pixels: the readers share their code with the library's file
    // check, so comparing one with the other would pass a fault they share.
    struct Readable { const char* name; Bytes file; uint32_t max; } readable[] = {
        {"data/t24.tga", MakeTga(2, 2, 24, bgr), 255},
        {"data/t32.tga", MakeTga(2, 2, 32, bgra), 255},
        {"data/t16.tga", MakeTga(2, 2, 16, words), 248},
        {"data/id_and_map.tga", MakeTgaOf(2, 2, 24, 2, bgr, Bytes(9, 7), 24, 0, {'i', 'd'}), 255},
        {"data/id_and_16_bit_map.tga", MakeTgaOf(2, 2, 16, 2, words, Bytes(6, 7), 16, 0, {'i', 'd', '!'}), 248},
        {"data/pic.jpg", jpeg, 0},
        {"data/jpeg.tga", jpeg, 0},   // the content decides, not the name
    };
    for (const Readable& c : readable) {
        SCOPED_TRACE(c.name);
        WriteFile(c.name, c.file);
        wSurface32 s(1, 1);
        ASSERT_TRUE(s.Load(c.name));
        if (c.max == 0) {   // the gradient, within what JPEG loses
            ASSERT_EQ(s.width, 24);
            ASSERT_EQ(s.height, 16);
            const Bytes source = Gradient(24, 16);
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 24; x++) {
                    const wPixel32 p = s.Row(y)[x];
                    const uint8_t* rgb = &source[size_t(y * 24 + x) * 3];
                    ASSERT_NEAR(p.r, rgb[0], 12) << x << "," << y;
                    ASSERT_NEAR(p.g, rgb[1], 12) << x << "," << y;
                    ASSERT_NEAR(p.b, rgb[2], 12) << x << "," << y;
                    ASSERT_EQ(p.a, 0);
                }
            continue;
        }
        ASSERT_EQ(s.width, 2);
        ASSERT_EQ(s.height, 2);
        const uint32_t m = c.max;
        EXPECT_EQ(At(s, 0, 0), m << 16);                // red
        EXPECT_EQ(At(s, 1, 0), m << 16 | m << 8 | m);   // white
        EXPECT_EQ(At(s, 0, 1), m);                      // blue
        EXPECT_EQ(At(s, 1, 1), m << 8);                 // green
    }

    Bytes rle = MakeTga(2, 2, 24, bgr);
    rle[2] = 10;
    Bytes mapped = MakeTga(2, 2, 24, bgr);
    mapped[1] = 1;
    mapped[2] = 1;
    Bytes damagedJpeg = jpeg;
    for (size_t i = 3; i < 60; i++) damagedJpeg[i] = 0x55;
    JpegCoding cmyk;
    cmyk.stored = JCS_CMYK;
    struct Unreadable { const char* name; Bytes file; } unreadable[] = {
        {"data/short.tga", MakeTga(4, 4, 24, Bytes(4 * 4 * 3 - 1))},
        {"data/huge.tga", MakeTga(65535, 65535, 32, Bytes(64))},
        {"data/grey.tga", MakeTga(2, 2, 8, Bytes(4))},
        {"data/odd.tga", MakeTga(2, 2, 12, Bytes(16))},
        {"data/depth0.tga", MakeTga(4000, 4000, 0, Bytes())},
        {"data/empty.tga", MakeTga(0, 2, 24, Bytes(16))},
        {"data/rle.tga", rle},
        {"data/mapped.tga", mapped},
        {"data/bad.jpg", damagedJpeg},
        {"data/cmyk.jpg", MakeJpeg(4, 4, Bytes(4 * 4 * 4, 90), false, cmyk)},
        {"data/text.tga", Bytes{'p', 'l', 'a', 'i', 'n', ' ', 't', 'e', 'x', 't'}},
        {"data/nothing.tga", Bytes()},
    };
    CatchFatal guard;   // never fatal: unreadable is only false
    for (const Unreadable& c : unreadable) {
        WriteFile(c.name, c.file);
        wSurface32 s(3, 1);
        s.Row(0)[2] = wRGB(1, 2, 3);
        EXPECT_FALSE(s.Load(c.name)) << c.name;
        EXPECT_EQ(s.width, 3) << c.name;
        EXPECT_EQ(At(s, 2, 0), wRGB(1, 2, 3).Word()) << c.name;
    }
    std::filesystem::create_directories("data/folder.tga");
    wSurface32 s;
    EXPECT_FALSE(s.Load("data/folder.tga"));
}

// Whatever a TGA's header says, the file check of the built-in library and the reader of the
// script's images agree: the reader ends the program exactly where the check answers false, and
// where both read the file they give the same picture, the one the file holds.
TEST(Bitmap, TheTgaCheckAndTheTgaReaderAgree) {
    TempDir dir;
    CatchFatal guard;
    // Three entries of different colours, so a picture read through the map shows which entry
    // each pixel took.
    const Bytes id = {'x', 'y'}, map24 = {0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41, 0x42, 0x43};
    const Bytes indexes = {0, 1, 2, 2, 0, 1};
    // The 3 x 2 pictures, top row first, of the pixel bytes below: true colour bytes 0x10, 0x11
    // ... in file order, 8-bit indexes 0, 1, 2, 2, 0, 1 (bottom row first in the file).
    struct Picture { int depth, type; uint32_t pixels[6]; } pictures[] = {
        {15, 2, {0x28C0B0, 0x3040C0, 0x30C0D0, 0x204080, 0x20C090, 0x2840A0}},
        {16, 2, {0x28C0B0, 0x3040C0, 0x30C0D0, 0x204080, 0x20C090, 0x2840A0}},
        {24, 2, {0x1B1A19, 0x1E1D1C, 0x21201F, 0x121110, 0x151413, 0x181716}},
        {32, 2, {0x1E1D1C, 0x222120, 0x262524, 0x121110, 0x161514, 0x1A1918}},
        {8, 3, {0x020202, 0x000000, 0x010101, 0x000000, 0x010101, 0x020202}},
        {8, 1, {0x434241, 0x232221, 0x333231, 0x232221, 0x333231, 0x434241}},
    };
    // Layouts: 0 pixels right after the header, 1 after an identification field, 2 after an
    // identification field and a colour map. A colour-mapped picture needs its map.
    auto accepted = [](int depth, int type, int layout) {
        if (type == 2) return depth == 15 || depth == 16 || depth == 24 || depth == 32;
        return depth == 8 && (type == 3 || (type == 1 && layout == 2));
    };
    int readable = 0;
    for (int depth : {0, 1, 4, 8, 12, 15, 16, 24, 32, 48, 64})
        for (int type : {0, 1, 2, 3, 9, 10, 11})
            for (int layout = 0; layout < 3; layout++) {
                Bytes pixels(size_t(3 * 2 * (depth + 7) / 8));
                for (size_t i = 0; i < pixels.size(); i++)   // 8 bits: the six indexes, then bytes no pixel reads
                    pixels[i] = depth == 8 ? (i < indexes.size() ? indexes[i] : 0) : uint8_t(0x10 + i);
                Bytes file = layout == 0 ? MakeTgaOf(3, 2, depth, type, pixels)
                             : layout == 1 ? MakeTgaOf(3, 2, depth, type, pixels, {}, 24, 0, id)
                                           : MakeTgaOf(3, 2, depth, type, pixels, map24, 24, 0, id);
                SCOPED_TRACE("depth " + std::to_string(depth) + ", type " + std::to_string(type) + ", layout " +
                             std::to_string(layout));
                WriteFile("data/x.tga", file);
                wSurface32 viaLibrary(1, 1);
                const bool checked = ReadTgaFile("data/x.tga", viaLibrary);
                wSurface32 viaReader;
                bool read = true;
                try {
                    viaReader.loadtga(Buffer(file), "data\\x.tga");
                } catch (const FatalError&) {
                    read = false;
                }
                ASSERT_EQ(checked, read);
                ASSERT_EQ(read, accepted(depth, type, layout));
                if (!read) continue;
                readable++;
                const Picture* picture = nullptr;
                for (const Picture& p : pictures)
                    if (p.depth == depth && p.type == type) picture = &p;
                ASSERT_TRUE(picture);
                for (const wSurface32* s : {&viaLibrary, &viaReader}) {
                    ASSERT_EQ(s->width, 3);
                    ASSERT_EQ(s->height, 2);
                    for (int k = 0; k < 6; k++) EXPECT_EQ(At(*s, k % 3, k / 3), picture->pixels[k]) << k;
                }
            }
    // Uncompressed true colour at four depths in the three layouts, 8-bit grey in the three and
    // 8-bit colour-mapped with its map.
    EXPECT_EQ(readable, 4 * 3 + 3 + 1);
}
