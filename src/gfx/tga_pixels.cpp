/*
 * Decides from a TGA header which reader takes the file and where its pixels begin, then checks
 * the byte count and, for 8-bit files, builds the colour table. Both readers call TgaKindOf first,
 * so a header it rejects never reaches the size checks. Neither copies pixels: the results point
 * into the caller's bytes, which must outlive them.
 */
#include "gfx/tga_pixels.h"

bool TgaPixelOffset(const TgaHeader& h, size_t& offset) {
    if (h.mapType > 1) return false;
    // Entries take whole bytes: a 15-bit map takes 2 bytes each and a 24-bit map 3, so 256 entries
    // of 24 bits skip 768 bytes.
    const size_t entryBytes = h.mapType == 1 ? (h.mapDepth + 7) / 8 : 0;
    offset = TgaHeader::kSize + h.idLength + size_t(h.mapLength) * entryBytes;
    return true;
}

TgaKind TgaKindOf(const TgaHeader& h) {
    if (h.mapType > 1) return TgaKind::Unsupported;
    if (h.depth != 8)
        return h.imageType == 2 && TgaColourBytes(h.depth) != 0 ? TgaKind::TrueColour : TgaKind::Unsupported;
    switch (h.imageType) {
    case 1:   // colour-mapped: the map must be there, of entries the reader can tell
    case 3:   // grey: a map may be there, unused, but its size must be known to skip it
        if (h.mapType == 1 && TgaColourBytes(int(h.mapDepth)) == 0) return TgaKind::Invalid8;
        if (h.imageType == 1 && (h.mapType != 1 || h.mapLength == 0)) return TgaKind::Invalid8;
        return TgaKind::EightBit;
    case 9:   // the same two, compressed
    case 11:
        return TgaKind::Invalid8;
    default:
        return TgaKind::Unsupported;
    }
}

TgaTrueColour::Status ReadTgaTrueColour(const TgaHeader& h, const uint8_t* bytes, size_t len, TgaTrueColour& out) {
    const size_t bytesPerPixel = TgaColourBytes(h.depth);
    size_t start = 0;
    if (TgaKindOf(h) != TgaKind::TrueColour || !TgaPixelOffset(h, start)) return TgaTrueColour::Unsupported;
    const size_t pixels = size_t(h.width) * size_t(h.height);
    // Dividing the bytes left, rather than multiplying pixels by bytesPerPixel, keeps the test
    // from overflowing; 10 bytes at 3 per pixel hold 3 pixels.
    if (!bytes || len < start || (len - start) / bytesPerPixel < pixels) return TgaTrueColour::Truncated;
    out.pixels = bytes + start;
    out.bytesPerPixel = bytesPerPixel;
    return TgaTrueColour::Ok;
}

Tga8::Status ReadTga8(const TgaHeader& h, const uint8_t* bytes, size_t len, Tga8& out) {
    size_t start = 0;
    if (TgaKindOf(h) != TgaKind::EightBit || !TgaPixelOffset(h, start)) return Tga8::Invalid;
    const size_t entryBytes = h.mapType == 1 ? TgaColourBytes(int(h.mapDepth)) : 0;

    const size_t pixels = size_t(h.width) * size_t(h.height);
    if (!bytes || len < start || len - start < pixels) return Tga8::Truncated;
    const uint8_t* map = bytes + TgaHeader::kSize + h.idLength;
    const uint8_t* data = bytes + start;

    if (h.imageType == 3) {
        for (unsigned v = 0; v < 256; v++) out.colours[v] = wRGB(uint8_t(v), uint8_t(v), uint8_t(v));
    } else {
        bool inMap[256] = {};
        // Entries are placed from mapFirst, and any that would land past 255 are dropped: mapFirst
        // 250 with 10 entries fills only 250 to 255.
        for (size_t i = 0; i < h.mapLength && h.mapFirst + i < 256; i++) {
            out.colours[h.mapFirst + i] = TgaColour(map + i * entryBytes, entryBytes);
            inMap[h.mapFirst + i] = true;
        }
        // A byte naming a colour the map never set makes the whole file invalid.
        for (size_t i = 0; i < pixels; i++)
            if (!inMap[data[i]]) return Tga8::Invalid;
    }
    out.pixels = data;
    return Tga8::Ok;
}
