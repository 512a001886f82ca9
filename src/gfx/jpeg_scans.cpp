#include "gfx/jpeg_scans.h"

#include <algorithm>

uint64_t JpegScanWork::freeWork = JpegScanWork::kFreeWork;

namespace {

uint64_t Blocks(const jpeg_component_info& comp) {
    return uint64_t(comp.width_in_blocks) * uint64_t(comp.height_in_blocks);
}

}

JpegScanWork::JpegScanWork(const jpeg_decompress_struct& cinfo) {
    uint64_t blocks = 0;
    for (int c = 0; c < cinfo.num_components; c++) blocks += Blocks(cinfo.comp_info[c]);
    pass = std::max<uint64_t>(1, blocks * (DCTSIZE2 + kBlockSteps));
    allowed = std::max(kMinPasses * pass, freeWork);
}

bool JpegScanWork::Count(const jpeg_decompress_struct& cinfo) {
    if (cinfo.input_scan_number <= scans) return work <= allowed;
    scans = cinfo.input_scan_number;
    // The band of coefficients this scan carries in each of its blocks (one for a scan of DC
    // coefficients, 64 for a sequential one).
    const uint64_t steps = uint64_t(std::max(0, cinfo.Se - cinfo.Ss + 1)) + kBlockSteps;
    for (int i = 0; i < cinfo.comps_in_scan; i++) work += Blocks(*cinfo.cur_comp_info[i]) * steps;
    return work <= allowed;
}
