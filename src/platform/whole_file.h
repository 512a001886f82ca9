#pragma once
#include <cstdio>
#include <string>

namespace platform {

// A file written whole or not at all. The bytes go to a temporary file in the same folder, which
// takes the name only when Commit finds every byte written and on disk; until then a file that
// already has the name stays as it was, and a file given up (no Commit, or a failed one) leaves
// nothing behind. On failure errno tells why.
//
// The temporary file is always a new one: whatever already stands at a temporary name (a FIFO
// that would hold the open for ever, a link to some other file, a file of another program) is
// never opened; another name is taken.
class WholeFile {
public:
    explicit WholeFile(const char* name);   // name as the engine writes it (see OsWritePath)
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Where to write; null when the temporary file could not be made.
    FILE* Stream() const { return stream; }
    // Flushes and closes the temporary file, then gives it the name. False, with the name's old
    // file untouched, when any write failed (writeOk false), or the flush, close or rename did.
    bool Commit(bool writeOk);
    // Commit, but the stream stays open on the file that now has the name, for more writes
    // through it (never by the name, which something else may have taken since): the caller
    // closes it. Null, and nothing left behind, where Commit would give false.
    FILE* CommitAndKeep(bool writeOk);

    // How many temporary names are tried before giving up, when something stands at each.
    static const int kNameTries = 16;
    // What puts the written bytes on disk (fsync): tests watch it, or make it fail as a disk can.
    static int (*syncFile)(int fd);

private:
    bool OnDisk(bool writeOk);   // flushed and synced; else discarded
    bool Rename();               // the temporary file takes the name; else it is removed
    void Discard();
    std::string path, temporary;
    FILE* stream = nullptr;
};

}
