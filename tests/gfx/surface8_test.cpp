/*
 * Exercises the 8-bit surface: the ball fill from Boule, grey levels taken from a 32-bit surface
 * or a window of one, saturating CopyAdds blits, size guards and copy, and loading colour-mapped
 * 8-bit TGA files from a path or a memory buffer. The TGA tests build their files with
 * EightBitTga, and every refused file must raise FatalError while leaving the target surface as it
 * was.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/surface8.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/temp_dir.h"

TEST(Surface8, BallFalloff) {
    wSurface8 s(32, 32);
    s.Boule();
    auto at = [&](int x, int y) { return int(s.data[y * 32 + x]); };
    EXPECT_EQ(at(16, 16), 255);
    EXPECT_EQ(at(24, 16), 63);
    for (auto p : {std::make_pair(0, 16), {31, 16}, {0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_EQ(at(p.first, p.second), 0);

    wSurface8 wide(40, 10);   // the radius comes from the width: cut at top and bottom
    wide.Boule();
    EXPECT_GT(wide.data[0 * 40 + 20], 0);

    for (int w : {1, 2}) {   // one pixel wide: no radius, and no undefined 255 / 0
        wSurface8 thin(w, 3);
        thin.setcolor(9);
        thin.Boule();
        // Row 1, middle column; for w 1 the expected 0 in place of setcolor's 9 shows Boule still
        // wrote that pixel.
        EXPECT_EQ(thin.data[1 * w + w / 2], w == 1 ? 0 : 255);   // the centre
    }
}

TEST(Surface8, GreyLevelsUseTheDoubleThird) {
    wSurface32 img(3, 2);
    img.SetColor(wPixel32{0, 0, 0, 0});
    img.bits[0] = wRGB(255, 255, 255);
    img.bits[1] = wRGB(0, 0, 0, 200);
    img.bits[2] = wRGB(10, 20, 30);
    wSurface8 grey;
    // Each nonzero expectation is one below the exact third of r + g + b (765 gives 254, 60 gives
    // 19), and alpha 200 on black adds nothing.
    GreyLevels(img, grey);
    ASSERT_EQ(grey.x, 3);
    ASSERT_EQ(grey.y, 2);
    EXPECT_EQ(grey.data[0], 254);
    EXPECT_EQ(grey.data[1], 0);
    EXPECT_EQ(grey.data[2], 19);

    wSurface8 fromView;   // a window's rows are a pitch apart
    wSurface32 parent(4, 4);
    parent.SetColor(wRGB(3, 3, 3));
    parent.Row(2)[1] = wRGB(90, 90, 90);
    // The window is 2 x 2, so data[2] is its row 1, column 0, which is parent pixel (1, 2) at 90;
    // data[0] is parent (1, 1) at 3.
    GreyLevels(wSurface32Window(parent, 1, 1, 3, 3), fromView);
    EXPECT_EQ(fromView.data[2], 89);
    EXPECT_EQ(fromView.data[0], 2);
}

TEST(Surface8, AdditiveBlit) {
    wSurface8 dst(20, 4), src(13, 2);
    dst.setcolor(200);
    src.setcolor(100);
    // The 26 source bytes saturate at 255 instead of wrapping, and column 15 lies just past the
    // 13-wide blit.
    dst.CopyAdds(src, 2, 1);
    int added = 0;
    for (int i = 0; i < 80; i++) added += dst.data[i] == 255;
    EXPECT_EQ(added, 26);
    EXPECT_EQ(dst.data[1 * 20 + 2], 255);
    EXPECT_EQ(dst.data[1 * 20 + 15], 200);

    wSurface8 small(4, 4);
    small.setcolor(1);
    wSurface8 marks(3, 3);
    for (int i = 0; i < 9; i++) marks.data[i] = uint8_t(10 * i);
    small.CopyAdds(marks, -1, -2);   // source rows 2, columns 1 and 2 reach (0, 0) and (1, 0)
    // marks holds 0, 10, ..., 80, so source (1, 2) gives 1 + 70 and (2, 2) gives 1 + 80;
    // destination row 1 receives no source row.
    EXPECT_EQ(small.data[0], 71);
    EXPECT_EQ(small.data[1], 81);
    EXPECT_EQ(small.data[4], 1);
    small.CopyAdds(marks, 4, 0);   // wholly outside
    // Columns -3 to -1 all fall left of column 0.
    small.CopyAdds(marks, -3, 0);
    EXPECT_EQ(small.data[2], 1);
}

TEST(Surface8, SizesFillsAndCopies) {
    wSurface8 empty;
    empty.setcolor(5);
    empty.Boule();
    wSurface8 neg(-3, 4);
    EXPECT_EQ(neg.x, 0);
    EXPECT_EQ(neg.data, nullptr);
    {
        CatchFatal fatal;
        EXPECT_THROW(wSurface8(1 << 20, 1 << 20), FatalError);
    }
    wSurface8 big(4, 4), little(2, 2);
    big.setcolor(1);
    little.setcolor(7);
    big.copy(little);   // only the four bytes little holds
    // Byte 3 ends big's row 0, so the copy is a flat run of bytes, not row by row.
    EXPECT_EQ(big.data[3], 7);
    EXPECT_EQ(big.data[4], 1);
}

namespace {
// A colour-mapped 8-bit TGA of w x h indexes, rows given top first (the file stores them bottom first).
std::vector<uint8_t> EightBitTga(int w, int h, const std::vector<uint8_t>& topFirst) {
    std::vector<uint8_t> file(18 + 768, 0);
    // TGA header: colour map present, image type 1 (colour-mapped), 256 map entries of 24 bits,
    // then width and height little-endian in bytes 12 to 15.
    file[1] = 1, file[2] = 1, file[5] = 0, file[6] = 1, file[7] = 24;
    file[12] = uint8_t(w), file[13] = uint8_t(w >> 8), file[14] = uint8_t(h), file[15] = uint8_t(h >> 8);
    file[16] = 8;
    for (int row = h - 1; row >= 0; row--)
        file.insert(file.end(), topFirst.begin() + row * w, topFirst.begin() + (row + 1) * w);
    return file;
}
}  // namespace

TEST(Surface8, EightBitTgaThroughTheFileLayer) {
    TempDir dir;
    WriteFile("data/gfx/map.tga", EightBitTga(3, 2, {4, 5, 6, 1, 2, 3}));
    wSurface8 s(7, 7);
    s.loadtga("|gfx\\map.tga");   // the data folder, Windows separators
    ASSERT_EQ(s.x, 3);
    ASSERT_EQ(s.y, 2);
    // loadtga replaced the 7 x 7 size and yields the rows top first.
    EXPECT_EQ(std::vector<uint8_t>(s.data, s.data + 6), (std::vector<uint8_t>{4, 5, 6, 1, 2, 3}));

    CatchFatal fatal;
    try {
        s.loadtga("|gfx\\absent.tga");
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_EQ(e.caption, "Fichier absent");
    }
}

TEST(Surface8, MalformedEightBitTgaIsFatalAndKeepsTheSurface) {
    const std::vector<uint8_t> good = EightBitTga(3, 2, {1, 2, 3, 4, 5, 6});
    // A case overwrites one byte when value >= 0 and cuts the file to keep bytes when keep is
    // nonzero; byte 13 at 255 claims a width of 3 + 255 * 256 = 65283 with only six indexes
    // present.
    struct Case { const char* what; size_t at; int value; size_t keep; } cases[] = {
        {"identification field", 0, 1, 0},
        {"no colour map", 1, 0, 0},
        {"true colour", 2, 2, 0},
        {"128-entry map", 6, 0, 0},
        {"32-bit map", 7, 32, 0},
        {"24 bits per pixel", 16, 24, 0},
        {"one index short", 0, -1, good.size() - 1},
        {"header only", 0, -1, 18},
        {"half a header", 0, -1, 9},
        {"huge size, few bytes", 13, 255, 0},
    };
    CatchFatal fatal;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        if (c.value >= 0) bytes[c.at] = uint8_t(c.value);
        if (c.keep) bytes.resize(c.keep);
        char* owned = new char[bytes.size()];
        std::memcpy(owned, bytes.data(), bytes.size());
        wSurface8 s(2, 1);
        s.data[0] = 9;
        EXPECT_THROW(s.loadtga(wFileBuf(owned, int(bytes.size())), "bad.tga"), FatalError);
        // A refused load keeps the 2 x 1 size and the marker byte.
        EXPECT_EQ(s.x, 2);
        EXPECT_EQ(s.data[0], 9);
    }
}

TEST(Surface8, EightBitTga) {
    std::string path = std::string(QUENMARA_BINARY_DIR) + "/surface8_test.tga";
    std::vector<uint8_t> file(18 + 768, 0);
    file[1] = 1, file[2] = 1, file[5] = 0, file[6] = 1, file[7] = 24;
    file[12] = 3, file[14] = 2, file[16] = 8;
    const uint8_t rows[] = {1, 2, 3, 4, 5, 6};   // bottom row first
    file.insert(file.end(), rows, rows + 6);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);

    wSurface8 s;
    s.loadtga(path.c_str());
    ASSERT_EQ(s.x, 3);
    ASSERT_EQ(s.y, 2);
    // Row 4 5 6, stored second, is the top row and comes first in data.
    EXPECT_EQ(s.data[0], 4);
    EXPECT_EQ(s.data[5], 3);

    CatchFatal fatal;
    try {
        s.loadtga((path + ".missing").c_str());
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_EQ(e.caption, "Fichier absent");
    }
    // 24 bits per pixel, and the last byte left off.
    file[16] = 24;   // not an 8-bit image
    f = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size() - 1, f);
    std::fclose(f);
    EXPECT_THROW(s.loadtga(path.c_str()), FatalError);
    std::remove(path.c_str());
}
