#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "gfx/jpeg_scans.h"
#include "support/scoped_value.h"

namespace {

// The scans libjpeg's encoder writes for a progressive image of this many components.
std::vector<jpeg_scan_info> LibjpegProgression(int components) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_simple_progression(&c);
    std::vector<jpeg_scan_info> scans(c.scan_info, c.scan_info + c.num_scans);
    jpeg_destroy_compress(&c);
    return scans;
}

jpeg_scan_info Scan(std::vector<int> components, int Ss, int Se, int Ah = 0, int Al = 0) {
    jpeg_scan_info s = {};
    s.comps_in_scan = int(components.size());
    for (size_t i = 0; i < components.size(); i++) s.component_index[i] = components[i];
    s.Ss = Ss, s.Se = Se, s.Ah = Ah, s.Al = Al;
    return s;
}

// The first scan at which the work is refused for a w x h image (the first component sampled
// lumaH x lumaV, the others 1x1), or 0 when every scan is read.
int RefusedAt(int w, int h, int components, int lumaH, int lumaV, const std::vector<jpeg_scan_info>& scans) {
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    jpeg_component_info comps[3] = {};
    cinfo.image_width = JDIMENSION(w), cinfo.image_height = JDIMENSION(h);
    cinfo.num_components = components;
    cinfo.comp_info = comps;
    for (int c = 0; c < components; c++) {
        const int hs = c == 0 ? lumaH : 1, vs = c == 0 ? lumaV : 1;
        // As libjpeg sizes a component: its share of the image, in whole blocks.
        comps[c].width_in_blocks = JDIMENSION((w * hs + 8 * lumaH - 1) / (8 * lumaH));
        comps[c].height_in_blocks = JDIMENSION((h * vs + 8 * lumaV - 1) / (8 * lumaV));
    }
    auto start = [&](size_t n) {
        const jpeg_scan_info& s = scans[n];
        cinfo.input_scan_number = int(n) + 1;
        cinfo.comps_in_scan = s.comps_in_scan;
        for (int i = 0; i < s.comps_in_scan; i++) cinfo.cur_comp_info[i] = &comps[s.component_index[i]];
        cinfo.Ss = s.Ss, cinfo.Se = s.Se, cinfo.Ah = s.Ah, cinfo.Al = s.Al;
    };
    start(0);
    JpegScanWork work(cinfo);
    for (size_t n = 0; n < scans.size(); n++) {
        start(n);
        // The decoder reports many times a scan: each scan counts once.
        for (int again = 0; again < 3; again++)
            if (!work.Count(cinfo)) return int(n) + 1;
    }
    return 0;
}

// The scans with the one at index copies times in a row, as a crafted file repeats it.
std::vector<jpeg_scan_info> Repeating(std::vector<jpeg_scan_info> scans, size_t index, int copies) {
    scans.insert(scans.begin() + long(index) + 1, size_t(copies - 1), scans[index]);
    return scans;
}

}

// What encoders write is read at every size, the largest included; scans repeated past the work
// of kMinPasses passes are refused at the scan that goes past it, whatever the image's size, once
// that work is more than the free work; below it, a small image reads many scans.
TEST(JpegScanWork, EncodersScansAreReadAndRepeatedOnesStopPastTheImagesShare) {
    const std::vector<jpeg_scan_info> colour = LibjpegProgression(3), grey = LibjpegProgression(1);
    ASSERT_EQ(colour.size(), 10u);
    ASSERT_EQ(grey.size(), 6u);
    const std::vector<jpeg_scan_info> perComponent = {Scan({0}, 0, 63), Scan({1}, 0, 63), Scan({2}, 0, 63)};
    // Finer than any encoder's choice (mozjpeg's finest included): the DC in two steps, every AC
    // coefficient in four (the luma's first in two bands), each component's in scans of its own.
    std::vector<jpeg_scan_info> fine = {Scan({0, 1, 2}, 0, 0, 0, 1), Scan({0}, 1, 8, 0, 3), Scan({0}, 9, 63, 0, 3)};
    for (int c : {1, 2})
        for (int al = 2; al >= -1; al--) fine.push_back(al == 2 ? Scan({c}, 1, 63, 0, 3) : Scan({c}, 1, 63, al + 2, al + 1));
    for (int al = 2; al >= 0; al--) fine.push_back(Scan({0}, 1, 63, al + 1, al));
    fine.push_back(Scan({0, 1, 2}, 0, 0, 1, 0));
    // The heaviest files an encoder may write: every coefficient sent in 14 scans (a first scan at
    // Al=13, then a refinement for each bit), the DC of all components in 14, the AC in bands of
    // each component's own. Grey: six AC bands (98 scans, 23.3 passes); colour: the luma's AC in
    // four bands, each chroma's in one (98 scans).
    const auto successive = [](std::vector<jpeg_scan_info>& scans, std::vector<int> components, int Ss, int Se) {
        scans.push_back(Scan(components, Ss, Se, 0, 13));
        for (int al = 12; al >= 0; al--) scans.push_back(Scan(components, Ss, Se, al + 1, al));
    };
    std::vector<jpeg_scan_info> heaviestGrey, heaviestColour;
    successive(heaviestGrey, {0}, 0, 0);
    for (int band = 0; band < 6; band++) successive(heaviestGrey, {0}, 1 + band * 63 / 6, (band + 1) * 63 / 6);
    successive(heaviestColour, {0, 1, 2}, 0, 0);
    for (int band = 0; band < 4; band++) successive(heaviestColour, {0}, 1 + band * 63 / 4, (band + 1) * 63 / 4);
    for (int c : {1, 2}) successive(heaviestColour, {c}, 1, 63);
    ASSERT_EQ(heaviestGrey.size(), 98u);
    ASSERT_EQ(heaviestColour.size(), 98u);
    // Without free work, so that the small image stops where the largest does.
    ScopedValue<uint64_t> noFreeWork(JpegScanWork::freeWork, 0);
    struct Case {
        const char* what;
        int w, h, components, lumaH, lumaV;
        std::vector<jpeg_scan_info> scans;
        int refusedAt;
    } cases[] = {
        {"libjpeg's progression, 4:2:0", 16384, 16384, 3, 2, 2, colour, 0},
        {"libjpeg's progression, 4:4:4", 16384, 16384, 3, 1, 1, colour, 0},
        {"libjpeg's progression, grey", 16384, 16384, 1, 1, 1, grey, 0},
        {"AC coefficients in four steps, 4:2:0", 16384, 16384, 3, 2, 2, fine, 0},
        {"AC coefficients in four steps, 4:4:4", 16384, 16384, 3, 1, 1, fine, 0},
        {"the heaviest progression, grey", 16384, 16384, 1, 1, 1, heaviestGrey, 0},
        {"the heaviest progression, 4:2:0", 16384, 16384, 3, 2, 2, heaviestColour, 0},
        {"the heaviest progression, 4:4:4", 16384, 16384, 3, 1, 1, heaviestColour, 0},
        {"a sequential image", 16384, 16384, 3, 2, 2, {Scan({0, 1, 2}, 0, 63)}, 0},
        {"a scan per component", 16384, 16384, 3, 2, 2, perComponent, 0},
        // 24 passes of 96 blocks of 72 steps: the DC scan's 96 x 9, then 198 more of 64 x 13.
        {"the luma's first AC scan 300 times, 64x64", 64, 64, 3, 2, 2, Repeating(colour, 1, 300), 200},
        {"the luma's first AC scan 300 times, 16384x16384", 16384, 16384, 3, 2, 2, Repeating(colour, 1, 300), 200},
        {"a sequential scan 25 times", 16384, 16384, 3, 2, 2, Repeating({Scan({0, 1, 2}, 0, 63)}, 0, 25), 25},
        {"a sequential scan 24 times", 16384, 16384, 3, 2, 2, Repeating({Scan({0, 1, 2}, 0, 63)}, 0, 24), 0},
        // The six scans take 239 steps a block, each repeat 71 more: 24 x 72 hold 21 repeats.
        {"a last refinement 1000 times, grey", 16384, 16384, 1, 1, 1, Repeating(grey, 5, 1000), 27},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RefusedAt(c.w, c.h, c.components, c.lumaH, c.lumaV, c.scans), c.refusedAt) << c.what;
}

// The free work lets images smaller than some 8000x8000 pixels read more than kMinPasses
// passes, up to a second or so of decoding.
TEST(JpegScanWork, SmallImagesMayHoldManyScans) {
    const std::vector<jpeg_scan_info> colour = LibjpegProgression(3);
    // 512x256 at 4:2:0: the DC scan takes 3072 blocks of 9 steps, each repeat 2048 luma blocks
    // of 13: 2^30 steps hold 40328 repeats.
    EXPECT_EQ(RefusedAt(512, 256, 3, 2, 2, Repeating(colour, 1, 5000)), 0);
    EXPECT_EQ(RefusedAt(512, 256, 3, 2, 2, Repeating(colour, 1, 41000)), 40330);
    EXPECT_EQ(RefusedAt(4096, 4096, 3, 2, 2, colour), 0);
}
