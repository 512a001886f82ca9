// packer: writes the packed data file from folders of assets.
//   packer <output.wdt> <folder>...
// Every file below each folder is stored as "data\" + its path relative to the folder, with
// backslashes. JPEG images are stored unchanged (the engine hands them to libjpeg as they are);
// everything else is LZARI-compressed. A name met twice keeps its first folder's file.
#include "common/usage.h"
#include "gfx/imagekind.h"
#include "platform/files.h"
#include "utils/datafile_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool IsJpeg(const std::string& name, const std::vector<uint8_t>& bytes) {
    return ImageKindOf(name.c_str()) == ImageKind::Jpeg && bytes.size() >= 2 && bytes[0] == 0xFF &&
           bytes[1] == 0xD8;
}

// Files of folder in name order, relative paths with backslashes.
void Collect(const fs::path& root, const std::string& relative, std::vector<DataFileEntry>& out,
             std::set<std::string>& seen) {
    fs::path folder = relative.empty() ? root : root / relative;
    for (const platform::FolderEntry& e : platform::ListFolder(folder.string().c_str())) {
        std::string rel = relative.empty() ? e.name : relative + "/" + e.name;
        if (e.isFolder) {
            Collect(root, rel, out, seen);
            continue;
        }
        std::string name = "data\\" + rel;
        for (char& c : name)
            if (c == '/') c = '\\';
        std::string key = name;
        for (char& c : key)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (!seen.insert(key).second) continue;   // the lookup would never reach it
        DataFileEntry entry;
        entry.name = name;
        entry.bytes = ReadAll(root / rel);
        entry.raw = IsJpeg(name, entry.bytes);
        out.push_back(std::move(entry));
    }
}

const char kUsage[] =
    "usage: packer OUTPUT.wdt FOLDER...\n"
    "Packs every file below each FOLDER into OUTPUT.wdt, as data\\ + its path in the folder (JPEG\n"
    "images as they are, everything else LZARI-compressed); a name met twice keeps the first.\n";

}

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    if (argc < 3 || argv[1][0] == '-') return PrintUsage(kUsage, false);
    std::vector<DataFileEntry> entries;
    std::set<std::string> seen;
    for (int i = 2; i < argc; i++) {
        // A mistyped folder would leave its files out of a pack that looks whole.
        if (!fs::is_directory(argv[i])) {
            std::fprintf(stderr, "packer: %s is not a folder: nothing written\n", argv[i]);
            return 2;
        }
        Collect(argv[i], "", entries, seen);
    }
    std::vector<uint8_t> pack = BuildDataFile(entries);

    std::string tmp = std::string(argv[1]) + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f || std::fwrite(pack.data(), 1, pack.size(), f) != pack.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "packer: cannot write %s\n", tmp.c_str());
        return 1;
    }
    std::error_code ec;
    fs::rename(tmp, argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "packer: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("packer: %zu entries, %zu bytes -> %s\n", entries.size(), pack.size(), argv[1]);
    return 0;
}
