/*
 * Writes a buffer to a binary file, exiting with status 1 on any failure.
 */
#include "outfile.h"

#include <cstdio>
#include <cstdlib>

void WriteWholeFile(const std::string& path, const void* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(data, 1, size, f) == size;
    // The file is closed even after a short write, and a failed close also fails.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}
