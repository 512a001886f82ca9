#pragma once
#include <cstdio>
#include <string>
#include <vector>

// Files as the engine asks for them. Names keep their Windows form inside the engine
// ("data\gfx\x.tga"); only here do backslashes become slashes, and a path that does not exist
// as written is looked up again one component at a time without regard to letter case.
namespace platform {

// The path to hand to the OS for name: "\" turned into "/", each component that does not exist
// as written replaced by the first entry of its folder (in name order) that equals it without
// regard to ASCII case. Components that match nothing are kept as written.
std::string OsPath(const char* name);

// fopen through OsPath.
FILE* OpenFile(const char* name, const char* mode);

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
