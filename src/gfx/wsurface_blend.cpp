/*
 * Blends a source into this surface through wTransparence weight tables, either with one level for
 * the whole blit or with a level per pixel read from an 8-bit lut of the source's size;
 * ClippedBlit clips the placement and hands each row to a blend kernel.
 */
#include "gfx/cliping.h"
#include "gfx/kernels_blend.h"
#include "gfx/surface8.h"
#include "gfx/transparence.h"
#include "gfx/wsurface16.h"
#include "utils/trace.h"

#include <cstddef>

namespace {
// A source row and the lut row that covers it, moved along together.
struct PixelsAndLevels {
    const wPixel32* px;
    const uint8_t* lut;
    // An offset into the row moves both pointers by the same column count, so levels stay lined up
    // with their pixels.
    PixelsAndLevels operator+(int dx) const { return {px + dx, lut + dx}; }
};

bool LutCoversSource(const wSurface32& src, const wSurface8& lut) {
    // Sizes must match exactly; otherwise the mismatch is traced and the caller draws nothing.
    if (src.width == lut.x && src.height == lut.y) return true;
    debug("Erreur src & lut de taille differente");
    return false;
}

auto RowsWithLevels(const wSurface32& src, const wSurface8& lut) {
    // Lut rows are lut.x bytes apart with no pitch of their own; the offset is computed in size_t.
    return [&src, &lut](int y) { return PixelsAndLevels{src.Row(y), lut.data + size_t(y) * size_t(lut.x)}; };
}
}  // namespace

void wSurface32::CopyTransparence(const wSurface32& src, const wTransparence* tr, unsigned char level, int _x,
                                  int _y) {
    // Without a table nothing is drawn.
    if (!tr) return;
    // The two weights come from the table's entries for level and for 255 - level: level 64 pairs
    // entries 64 and 191.
    const uint64_t k1 = tr->tabLevel[level], k2 = tr->tabLevel[255 - level];
    ClippedBlit(*this, src.width, src.height, _x, _y, [&](int y) { return src.Row(y); },
                [=](wPixel32* d, const wPixel32* s, int n) { TransparenceRow(d, s, n, k1, k2); });
}

void wSurface32::CopyTransparenceFromSurface8(const wSurface32& src, const wSurface8& lut, const wTransparence* tr,
                                              int _x, int _y) {
    if (!tr || !LutCoversSource(src, lut)) return;
    // Here the level is not fixed; the kernel picks entries of both tables by each pixel's lut
    // byte.
    const uint64_t *t1 = tr->tabLevel, *t2 = tr->tabInvLevel;
    ClippedBlit(*this, src.width, src.height, _x, _y, RowsWithLevels(src, lut),
                [=](wPixel32* d, PixelsAndLevels s, int n) { TransparenceLutRow(d, s.px, s.lut, t1, t2, n); });
}

void wSurface32::CopyTransparenceAdss(const wSurface32& src, const wTransparence* tr, unsigned char level, int _x,
                                      int _y) {
    if (!tr) return;
    const uint64_t k = tr->tabLevel[level];
    if (k == 0) return;   // every byte of the source weighs nothing: there is nothing to add
    ClippedBlit(*this, src.width, src.height, _x, _y, [&](int y) { return src.Row(y); },
                [=](wPixel32* d, const wPixel32* s, int n) { TransparenceAddsRow(d, s, n, k); });
}

void wSurface32::CopySpriteFromSurface8(const wSurface32& src, const wSurface8& lut, const wTransparence* trans,
                                        unsigned char level, int _x, int _y) {
    if (!trans || !LutCoversSource(src, lut)) return;
    // The sprite kernel reads the signed table, indexed through the lut, and is also given the
    // blit's level.
    const uint64_t* table = trans->tabSigned;
    ClippedBlit(*this, src.width, src.height, _x, _y, RowsWithLevels(src, lut),
                [=](wPixel32* d, PixelsAndLevels s, int n) { SpriteRow(d, s.px, s.lut, table, n, level); });
}
