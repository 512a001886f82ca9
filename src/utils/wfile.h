#pragma once
#include <string>

#include "utils/wmemory.h"

class wDataFile;
namespace platform {
struct ReadOpen;
}

// Names as the script and the code write them: a leading "|" stands for the data folder.
extern const char* const kDataPrefix;   // "data\"

// The path that is opened for name: "|x" gives "data\x", anything else is returned unchanged.
// A null name gives the empty string.
std::string ToFullPath(const char* src);

// One whole file in memory, handed out as bytes or as text lines. Loading by name looks in the
// packed data file first, then on disk. A buffer owns its bytes; it can be moved, not copied,
// so the bytes are released exactly once.
class wFileBuf {
public:
    char* data = nullptr;
    int len = 0;
    int valid = 0;
    int pos = 0;
    wMemoryShare memory;   // what counts data in the memory bound, when it is counted

    wFileBuf() = default;
    explicit wFileBuf(const char* name) { Load(name); }
    explicit wFileBuf(int _len) { Init(_len); }
    wFileBuf(char* _data, int _len) { Init(_data, _len); }
    ~wFileBuf() {
        Kill();
        valid = 0;
    }
    wFileBuf(const wFileBuf&) = delete;
    wFileBuf& operator=(const wFileBuf&) = delete;
    wFileBuf(wFileBuf&& o) noexcept;
    wFileBuf& operator=(wFileBuf&& o) noexcept;

    void Init(int _len);                 // _len zeroed bytes
    void Init(char* _data, int _len);    // takes _data (allocated with new[])
    // The same, with what counts _data in the memory bound, given back with it.
    void Init(char* _data, int _len, wMemoryShare held);
    void Kill();                         // releases the bytes; valid and pos stay

    void* Load(const char* nme);          // packed data file first, then the disk
    // The disk only. A file it cannot read ends the program with a message that says where the
    // file was looked for: searched is the packed file that did not give it (the global one
    // unless said).
    void* LoadRealFile(const char* nme);
    void* LoadRealFile(const char* nme, const wDataFile& searched);
    // The disk file at path (already expanded), read whole through the descriptor that was
    // checked to be a regular file. False, the buffer empty and why telling the reason, when it
    // cannot be read; the caller says so (wDataFile::CannotRead words it).
    bool ReadDisk(const std::string& path, platform::ReadOpen& why);

    char* GetData() { return data; }
    int GetLen() { return len; }

    // The next line (without its line feed, every carriage return dropped) as a new array that
    // the caller releases with delete[]; null at the end of the data. A line keeps at most
    // kMaxLine characters; the rest of a longer line is skipped.
    static const int kMaxLine = 1023;
    char* GetLine();
};
