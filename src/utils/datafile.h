#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "utils/wmemory.h"

class wFileBuf;
namespace platform {
struct ReadOpen;
}

// The packed data file: a directory of names read once at start-up; each request by name is
// served from the packed file when the directory holds it, else from the plain file of the same
// path. A missing packed file sends every request to the plain files.
//
// Layout (int32 little-endian): count records {offset, name, 0}, then the data area, whose first
// byte is D; an entry starts at D + offset and ends where the next one in the file starts (or at
// the count); the last four bytes hold count. Entries read by `Open` are an unpacked length
// followed by an LZARI stream, decoded from the entry's own bytes only; those read by `OpenFile`
// (JPEG images) are the raw file. Names are matched without regard to ASCII case, first match wins.
class wDataFile {
public:
    static const int kMaxName = 255;

    wDataFile() = default;
    ~wDataFile();
    wDataFile(const wDataFile&) = delete;
    wDataFile& operator=(const wDataFile&) = delete;

    void Init(const char* name);

    // The file fname in a new buffer: the decoded entry, or the plain file when the directory
    // lacks the name. Null when the directory holds it but the packed file cannot be reopened.
    std::unique_ptr<wFileBuf> Open(const char* fname);

    // A stream at the first byte of the raw entry fname, or the plain file fname from its start
    // (null when that cannot be opened), also when the packed file has gone since Init, as Open
    // reads the plain file then. The caller closes it. length, when given, receives how
    // many bytes from there are the file's: the entry's own (the stream goes on into the next
    // entries), or the plain file's size (-1 when it cannot be told).
    FILE* OpenFile(const char* fname, long* length = nullptr);

    // Ends the program for the file f that neither this packed file nor the disk gave, saying
    // where it was looked for and why each place failed: "Fichier absent" when the disk has
    // nothing there, "Fichier illisible" when it has something that cannot be read (a folder, a
    // FIFO, a file without read permission). disk is the failed open or read of the plain file;
    // without it the plain file is opened again to tell why. This is the one place that words
    // why a file cannot be read.
    [[noreturn]] void CannotRead(const std::string& f, const platform::ReadOpen& disk) const;
    [[noreturn]] void CannotRead(const std::string& f) const;

    // Whether fname is read from this packed file (its directory holds the name).
    bool Holds(const char* fname) const;

    int Count() const { return count; }
    const char* Name(int i) const { return names.c_str() + nameAt[size_t(i)]; }
    const char* Path() const { return path.c_str(); }

private:
    int Find(const std::string& f) const;   // index of the first matching name, or -1
    [[noreturn]] void EntryDamaged(const std::string& f) const;   // the entry f cannot be decoded
    void Clear();

    // For CannotRead: what this packed file says of a name its directory lacks ("not in
    // data.wdt", "no data.wdt", or why it could not be read); empty before Init. plainPack:
    // it is one of the first two, which read on with ", nor".
    std::string packState;
    bool plainPack = true;

    std::string path;
    std::string names;             // every name, each ended by its zero
    std::vector<size_t> nameAt;    // where each name starts in names
    std::vector<long> offsets;
    std::vector<long> sizes;   // bytes from each entry's start to the next entry or the count
    int count = 0;
    long base = 0;   // D
    wMemoryShare memory;   // what the directory holds
};

extern wDataFile datafile;
