#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Files as the engine asks for them. Names keep their Windows form inside the engine
// ("data\gfx\x.tga"); only here do backslashes become slashes, and a path that does not exist
// as written is looked up again one component at a time without regard to letter case. Only
// reading finds a file that way: a file written takes the exact name given (its folders are
// still found without regard to case), so that it never overwrites a file whose name differs
// from it in case only.
namespace platform {

// The path to hand to the OS for name: "\" turned into "/", each component that does not exist
// as written replaced by the first entry of its folder (in name order) that equals it without
// regard to ASCII case. Components that match nothing are kept as written.
std::string OsPath(const char* name);

// The path to hand to the OS to write name: its folder as OsPath finds it, its last component as
// written ("Out\Grab.TGA" with a folder "out" holding "grab.tga" gives "out/Grab.TGA").
std::string OsWritePath(const char* name);

// fopen through OsPath for a mode that only reads, which opens a regular file only (see
// OpenForReading); through OsWritePath for any mode that writes.
FILE* OpenFile(const char* name, const char* mode);

// A file opened for reading, or why it was not. Only a regular file is opened: a folder, a FIFO,
// a device or a socket is refused at once, without waiting (opening a FIFO for reading waits for
// a writer, for ever if none comes; a device may never end).
struct ReadOpen {
    FILE* stream = nullptr;     // the caller closes it
    std::string osPath;         // the path handed to the OS
    int error = 0;              // errno of the failed open
    const char* kind = nullptr; // what the path is when it is not a regular file: "a folder", "a FIFO" ...

    // Nothing there (no such file, or a folder of the path missing).
    bool Missing() const;
    // Why the file was not opened: "a FIFO, not a regular file", or the system's reason.
    std::string Why() const;
};
ReadOpen OpenForReading(const char* name);

// The whole file at name, read through the one descriptor that OpenForReading checked (never
// opened again by name, which anything could take in the meantime). A null result leaves in
// `why` the reason: what OpenForReading said, or EFBIG (more than maxBytes), ENOMEM, or the
// read's own error (EIO for a file that ended before its size).
struct WholeBytes {
    std::unique_ptr<char[]> bytes;   // at least one byte, even for an empty file
    size_t size = 0;
};
std::unique_ptr<WholeBytes> ReadWholeFile(const char* name, size_t maxBytes, ReadOpen& why);
// The read ReadWholeFile makes (fread): tests put a file that ends before its size in its place.
extern size_t (*wholeFileRead)(void* into, size_t size, size_t count, FILE* from);

// path as an absolute path: relative ones are taken from the working folder.
std::string AbsolutePath(const std::string& path);

// The size of an open stream in bytes, or -1 when it cannot be told.
long StreamSize(FILE* f);

// Whether the file at name exists and may be read.
bool Readable(const char* name);

// One entry of a folder search.
struct FolderEntry {
    std::string name;
    bool isFolder;
};
// The entries of folder, sorted by name (byte order), without "." and "..". Empty when the
// folder cannot be read.
std::vector<FolderEntry> ListFolder(const char* folder);

// A path split as the Windows runtime does: drive ("c:" or empty), folder (up to and including
// the last separator, "\" or "/"), name and extension (from the last "." of the last component).
struct PathParts {
    std::string drive, folder, name, ext;
};
PathParts SplitPath(const char* path);

// ASCII case-insensitive comparison (locale-free): <0, 0 or >0 like strcmp.
int StrICmp(const char* a, const char* b);
int StrNICmp(const char* a, const char* b, size_t n);

}
