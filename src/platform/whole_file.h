#pragma once
#include <cstdio>
#include <string>

namespace platform {

// A file written whole or not at all. The bytes go to a temporary file in the same folder, which
// takes the name only when Commit finds every byte written and on disk; until then a file that
// already has the name stays as it was, and a file given up (no Commit, or a failed one) leaves
// nothing behind. On failure errno tells why.
class WholeFile {
public:
    explicit WholeFile(const char* name);   // name as the engine writes it (see OsPath)
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Where to write; null when the temporary file could not be made.
    FILE* Stream() const { return stream; }
    // Flushes and closes the temporary file, then gives it the name. False, with the name's old
    // file untouched, when any write failed (writeOk false), or the flush, close or rename did.
    bool Commit(bool writeOk);

private:
    void Discard();
    std::string path, temporary;
    FILE* stream = nullptr;
};

}
