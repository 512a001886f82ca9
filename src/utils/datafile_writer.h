#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writing the packed data file (the data tools and the tests): see utils/datafile.h for the
// layout. A compressed entry is its unpacked length (int32 little-endian) followed by its LZARI
// stream; a raw entry is stored unchanged.
struct DataFileEntry {
    std::string name;            // as requested: "data\gfx\x.tga"
    std::vector<uint8_t> bytes;  // the file's contents
    bool raw = false;
};

std::vector<uint8_t> PackLzariEntry(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> BuildDataFile(const std::vector<DataFileEntry>& entries);
