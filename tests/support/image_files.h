#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "../../tools/assetgen/encode_images.h"

// Image files made in memory for tests.

// An uncompressed TGA: the 18-byte header, then the given pixel bytes as they stand.
inline std::vector<uint8_t> MakeTga(int w, int h, int depth, const std::vector<uint8_t>& data,
                                    uint8_t descriptor = 0) {
    std::vector<uint8_t> out = TgaHeaderBytes(w, h, depth, descriptor);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A TGA of any depth and image type: the header, an identification field, a colour map (present
// when map is not empty: entries of mapDepth bits, the first numbered mapFirst), then the pixel
// bytes as they stand.
inline std::vector<uint8_t> MakeTgaOf(int w, int h, int depth, int type, const std::vector<uint8_t>& pixels,
                                      const std::vector<uint8_t>& map = {}, int mapDepth = 24, int mapFirst = 0,
                                      const std::vector<uint8_t>& id = {}) {
    std::vector<uint8_t> out = TgaHeaderBytes(w, h, depth, 0);
    const size_t entries = map.size() / size_t((mapDepth + 7) / 8);
    out[0] = uint8_t(id.size());
    out[1] = map.empty() ? 0 : 1;
    out[2] = uint8_t(type);
    out[3] = uint8_t(mapFirst), out[4] = uint8_t(mapFirst >> 8);
    out[5] = uint8_t(entries), out[6] = uint8_t(entries >> 8);
    out[7] = map.empty() ? 0 : uint8_t(mapDepth);
    for (const std::vector<uint8_t>* part : {&id, &map, &pixels}) out.insert(out.end(), part->begin(), part->end());
    return out;
}

// An uncompressed 8-bit TGA of the given image type (3 grey, 1 colour-mapped), laid out as
// MakeTgaOf does.
inline std::vector<uint8_t> MakeTga8(int w, int h, int type, const std::vector<uint8_t>& pixels,
                                     const std::vector<uint8_t>& map = {}, int mapDepth = 24, int mapFirst = 0,
                                     const std::vector<uint8_t>& id = {}) {
    return MakeTgaOf(w, h, 8, type, pixels, map, mapDepth, mapFirst, id);
}

// A JPEG of w x h pixels, RGB (3 bytes a pixel, rows top first), grey (1 byte) or, for a CMYK
// or YCCK coding, C M Y K (4 bytes); a baseline one unless the coding says otherwise.
inline std::vector<uint8_t> MakeJpeg(int w, int h, const std::vector<uint8_t>& samples, bool grey = false,
                                     const JpegCoding& coding = {}) {
    return EncodeJpeg(w, h, samples, grey, 90, coding);
}

// The JPEG with its frame header's size fields set to w x h (the first frame header, of any
// kind): a few bytes that declare a picture of any size.
inline std::vector<uint8_t> WithJpegSize(std::vector<uint8_t> jpeg, int w, int h) {
    for (size_t i = 2; i + 9 <= jpeg.size(); i++) {
        const uint8_t m = jpeg[i + 1];
        if (jpeg[i] != 0xFF || m < 0xC0 || m > 0xCF || m == 0xC4 || m == 0xC8 || m == 0xCC) continue;
        jpeg[i + 5] = uint8_t(h >> 8);
        jpeg[i + 6] = uint8_t(h);
        jpeg[i + 7] = uint8_t(w >> 8);
        jpeg[i + 8] = uint8_t(w);
        break;
    }
    return jpeg;
}

// Where each scan of a JPEG stream lies: its header and its data, up to the next marker.
inline std::vector<std::pair<size_t, size_t>> JpegScans(const std::vector<uint8_t>& jpeg) {
    std::vector<std::pair<size_t, size_t>> scans;
    for (size_t i = 2; i + 4 <= jpeg.size() && jpeg[i + 1] != 0xD9;) {
        const size_t segment = 2 + size_t(jpeg[i + 2] << 8 | jpeg[i + 3]);
        if (jpeg[i + 1] != 0xDA) {
            i += segment;
            continue;
        }
        const size_t start = i;
        for (i += segment; jpeg[i] != 0xFF || jpeg[i + 1] == 0 || (jpeg[i + 1] >= 0xD0 && jpeg[i + 1] <= 0xD7);) i++;
        scans.push_back({start, i});
    }
    return scans;
}

// The stream with its scan at index repeated, copies times in a row, as a file crafted to take
// minutes repeats a scan thousands of times (libjpeg reads each copy again, with a warning).
inline std::vector<uint8_t> RepeatingScan(const std::vector<uint8_t>& jpeg, size_t index, int copies) {
    const auto scan = JpegScans(jpeg).at(index);
    std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + long(scan.second));
    for (int i = 1; i < copies; i++)
        out.insert(out.end(), jpeg.begin() + long(scan.first), jpeg.begin() + long(scan.second));
    out.insert(out.end(), jpeg.begin() + long(scan.second), jpeg.end());
    return out;
}
