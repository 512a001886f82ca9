/*
 * Builds a packed data file in memory: the directory and the data area grow side by side, then are
 * joined and the entry count is appended, giving the layout wDataFile::Init reads.
 */
#include "utils/datafile_writer.h"

#include "utils/lzari_encoder.h"

namespace {

// Little-endian, low byte first, as ReadInt32 reads it back.
void PutInt32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; i++) out.push_back(uint8_t(v >> (8 * i)));
}

}

std::vector<uint8_t> PackLzariEntry(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> out;
    PutInt32(out, uint32_t(bytes.size()));
    std::vector<uint8_t> stream = LzariEncode(bytes.data(), bytes.size());
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

std::vector<uint8_t> BuildDataFile(const std::vector<DataFileEntry>& entries) {
    std::vector<uint8_t> directory, area;
    for (const DataFileEntry& e : entries) {
        // The offset is the area's size before this entry is added, so the first is 0 and each
        // counts from the directory's end.
        PutInt32(directory, uint32_t(area.size()));
        directory.insert(directory.end(), e.name.begin(), e.name.end());
        directory.push_back(0);
        if (e.raw) {
            area.insert(area.end(), e.bytes.begin(), e.bytes.end());
        } else {
            std::vector<uint8_t> packed = PackLzariEntry(e.bytes);
            area.insert(area.end(), packed.begin(), packed.end());
        }
    }
    std::vector<uint8_t> out = directory;
    out.insert(out.end(), area.begin(), area.end());
    PutInt32(out, uint32_t(entries.size()));
    return out;
}
