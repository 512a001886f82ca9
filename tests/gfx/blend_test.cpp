/*
 * Checks the lookup tables behind the blending copies, and the copies themselves on small grey
 * surfaces. Each table entry holds four 16-bit lanes. The copies weight source and destination by
 * a single level, by a level read per pixel from a wSurface8, or by comparing a mask against a
 * level to pick whole pixels.
 */
#include <gtest/gtest.h>

#include "gfx/surface8.h"
#include "gfx/transparence.h"
#include "gfx/wsurface16.h"

namespace {
wPixel32 Grey(uint8_t v) { return wPixel32{v, v, v, v}; }

wSurface32 Plain(int w, int h, uint8_t v) {
    wSurface32 s(w, h);
    s.SetColor(Grey(v));
    return s;
}
}  // namespace

TEST(TransparencyTables, Entries) {
    EXPECT_EQ(transparence.tabLevel[0], 0u);
    EXPECT_EQ(transparence.tabInvLevel[0], 0x00FF00FF00FF00FFull);
    EXPECT_EQ(transparence.tabLevel[255], 0x00FF00FF00FF00FFull);
    EXPECT_EQ(transparence.tabSigned[128], 0u);
    EXPECT_EQ(transparence.tabSigned[0], 0x8080808080808080ull);
    EXPECT_EQ(transparence.tabSigned[255], 0x7F7F7F7F7F7F7F7Full);
    // Calcl(1, 2, 3, 4) packs its lanes as 4, 1, 2, 3 from the top, and Calclh(0x12, 0x34) repeats
    // the byte pair 0x34 0x12 across all eight bytes.
    EXPECT_EQ(Calcl(1, 2, 3, 4), 0x0004000100020003ull);
    EXPECT_EQ(Calclh(0x12, 0x34), 0x3412341234123412ull);
    for (int i = 0; i < 256; i++) {
        // A level's weight and its inverse sum to 255 in every lane, and the inverse for i equals
        // the weight for 255 - i.
        EXPECT_EQ(transparence.tabLevel[i] + transparence.tabInvLevel[i], 0x00FF00FF00FF00FFull);
        EXPECT_EQ(transparence.tabInvLevel[i], transparence.tabLevel[255 - i]);
    }
    // The signed comparison of biased entries orders the levels like unsigned bytes.
    for (int L = 0; L < 256; L++)
        for (int v = 0; v < 256; v++) {
            // Entries 0, 128 and 255 hold -128, 0 and 127 in each byte, so reading the low byte as
            // signed keeps the unsigned order.
            bool greater = int8_t(transparence.tabSigned[L] & 0xFF) > int8_t(transparence.tabSigned[v] & 0xFF);
            ASSERT_EQ(greater, L > v) << L << " " << v;
        }
}

TEST(Transparency, LevelsAndTheirWeights) {
    // Each byte is (s*L + d*(255-L))>>8: at L = 128, 200*128 + 100*127 = 38300, which shifts down
    // to 149.
    struct Case { uint8_t s, d; int level; uint8_t want; } cases[] = {
        {200, 100, 128, 149}, {255, 30, 255, 254}, {40, 255, 0, 254},
        {200, 100, 300, (200 * 44 + 100 * 211) >> 8},   // a level is one byte: 300 acts as 44
    };
    for (const Case& c : cases) {
        wSurface32 dst = Plain(3, 2, c.d), src = Plain(3, 2, c.s);
        dst.CopyTransparence(src, &transparence, static_cast<unsigned char>(c.level), 0, 0);
        EXPECT_EQ(dst.Row(1)[2].Word(), Grey(c.want).Word()) << "level " << c.level;
    }
}

TEST(Transparency, PerPixelLevelsFromALut) {
    wSurface32 dst = Plain(2, 1, 255), src = Plain(2, 1, 100);
    wSurface8 lut(2, 1);
    lut.data[0] = 0;
    lut.data[1] = 255;
    // Each pixel takes its level from the lut at the same position: level 0 keeps 255 weighted by
    // 255, giving 254, and level 255 gives 100*255>>8 = 99.
    dst.CopyTransparenceFromSurface8(src, lut, &transparence, 0, 0);
    EXPECT_EQ(dst.bits[0].b, 254);   // (255 * 255) >> 8
    EXPECT_EQ(dst.bits[1].b, 99);

    // A lut wider than the source leaves the destination unchanged by both the blend and the
    // sprite copy.
    wSurface8 wider(3, 1);
    wider.setcolor(0);
    wSurface32 untouched = Plain(2, 1, 7);
    untouched.CopyTransparenceFromSurface8(src, wider, &transparence, 0, 0);
    untouched.CopySpriteFromSurface8(src, wider, &transparence, 0, 0, 0);
    EXPECT_EQ(untouched.bits[0].b, 7);
}

TEST(Transparency, AdditiveLevel) {
    wSurface32 dst = Plain(1, 1, 10), src = Plain(1, 1, 255);
    // The additive form adds (s*L)>>8 and saturates: 10 + 254 clamps to 255, level 0 adds nothing,
    // and level 128 adds 127 to give 137.
    dst.CopyTransparenceAdss(src, &transparence, 255, 0, 0);
    EXPECT_EQ(dst.bits[0].b, 255);
    dst = Plain(1, 1, 10);
    dst.CopyTransparenceAdss(src, &transparence, 0, 0, 0);
    EXPECT_EQ(dst.bits[0].b, 10);
    dst.CopyTransparenceAdss(src, &transparence, 128, 0, 0);
    EXPECT_EQ(dst.bits[0].a, 137);
}

TEST(Sprite, MaskAgainstLevel) {
    wSurface32 src = Plain(4, 1, 200);
    wSurface8 mask(4, 1);
    const uint8_t m[] = {0, 127, 128, 255};
    std::copy(m, m + 4, mask.data);
    // A pixel is copied where its mask byte is at least the level, so level 128 takes masks 128
    // and 255, and level 0 takes all four.
    struct Case { int level; std::vector<int> want; } cases[] = {
        {0, {200, 200, 200, 200}}, {128, {5, 5, 200, 200}}, {255, {5, 5, 5, 200}}};
    for (const Case& c : cases) {
        wSurface32 dst = Plain(4, 1, 5);
        dst.CopySpriteFromSurface8(src, mask, &transparence, uint8_t(c.level), 0, 0);
        for (int i = 0; i < 4; i++) EXPECT_EQ(dst.bits[i].g, c.want[i]) << "level " << c.level << " i " << i;
    }
}

TEST(Sprite, ClippedLutFollowsTheSource) {
    wSurface32 src(3, 2);
    wSurface8 mask(3, 2);
    for (int i = 0; i < 6; i++) {
        src.bits[i] = Grey(uint8_t(10 + i));
        mask.data[i] = uint8_t(i % 2 ? 255 : 0);
    }
    wSurface32 dst = Plain(2, 2, 1);
    // Destination column 0 reads source column 1 and the mask byte at that same source index. Row
    // 0 copies 11 (mask 255) and keeps 1 beside it (mask 0); row 1 is the reverse.
    dst.CopySpriteFromSurface8(src, mask, &transparence, 100, -1, 0);   // source columns 1 and 2
    EXPECT_EQ(dst.Row(0)[0].b, 11);
    EXPECT_EQ(dst.Row(0)[1].b, 1);
    EXPECT_EQ(dst.Row(1)[0].b, 1);
    EXPECT_EQ(dst.Row(1)[1].b, 15);
}
