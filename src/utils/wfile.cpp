/*
 * Holds one whole file's bytes in a wFileBuf that owns them and frees them with delete[], along
 * with a wMemoryShare counting them in the memory bound. Load expands "|" names, tries the packed
 * data file first, and moves its buffer in, falling back to ReadDisk. ReadDisk counts the file's
 * size before reading, and gives the count back if the read fails. GetLine walks pos through the
 * bytes.
 */
#include "utils/wfile.h"

#include "platform/files.h"
#include "utils/datafile.h"
#include "utils/trace.h"
#include "utils/newarray.h"
#include "utils/werreur.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

const char* const kDataPrefix = "data\\";

std::string ToFullPath(const char* src) {
    if (!src) return std::string();
    // "|img.raw" gives "data\img.raw".
    if (src[0] == '|') return std::string(kDataPrefix) + (src + 1);
    return std::string(src);
}

// The source is left with no bytes and no share, so its destructor frees nothing.
wFileBuf::wFileBuf(wFileBuf&& o) noexcept
    : data(std::exchange(o.data, nullptr)), len(std::exchange(o.len, 0)), valid(o.valid),
      pos(o.pos), memory(std::move(o.memory)) {}

wFileBuf& wFileBuf::operator=(wFileBuf&& o) noexcept {
    if (this != &o) {
        // Releases this buffer's own bytes and count before taking the other's.
        Kill();
        data = std::exchange(o.data, nullptr);
        memory = std::move(o.memory);
        len = std::exchange(o.len, 0);
        valid = o.valid;
        pos = o.pos;
    }
    return *this;
}

void wFileBuf::Init(int _len) {
    Kill();
    if (_len < 0) wErreur("wFileBuf::Init", "Taille negative");
    // A zero length still gets a one-byte zeroed block, while len stays 0.
    data = new (std::nothrow) char[_len ? _len : 1]();
    if (!data) wErreur("wFileBuf::Init", "Plus de memoire");
    len = _len;
    valid = 1;
}

void wFileBuf::Init(char* _data, int _len) {
    Kill();
    if (_len < 0) wErreur("wFileBuf::Init", "Taille negative");
    data = _data;
    len = _len;
    valid = 1;
}

void wFileBuf::Init(char* _data, int _len, wMemoryShare held) {
    // Init's Kill gives back any earlier share before the new one is moved in.
    Init(_data, _len);
    memory = std::move(held);
}

void wFileBuf::Kill() {
    memory.Give();
    // data must come from new[], since every buffer's bytes are freed here.
    delete[] data;
    data = nullptr;
    len = 0;
}

void* wFileBuf::Load(const char* nme) {
    db d("wFileBuf::Load");
    std::string path = ToFullPath(nme);
    Kill();
    std::unique_ptr<wFileBuf> b = datafile.Open(path.c_str());
    // A null from Open means the name is not in the packed file.
    if (!b) return LoadRealFile(path.c_str());
    *this = std::move(*b);
    return data;
}

void* wFileBuf::LoadRealFile(const char* nme) { return LoadRealFile(nme, datafile); }

void* wFileBuf::LoadRealFile(const char* nme, const wDataFile& searched) {
    std::string path = ToFullPath(nme);
    platform::ReadOpen why;
    // CannotRead ends the program with the reason.
    if (!ReadDisk(path, why)) searched.CannotRead(path, why);
    return data;
}

bool wFileBuf::ReadDisk(const std::string& path, platform::ReadOpen& why) {
    Kill();
    // The bytes are counted before they are taken: a file past the room left is refused with
    // its size, and one that is held counts while it is.
    struct stat st;
    // A failed stat or a file that is not regular counts as size 0.
    const long long size = stat(platform::OsPath(path.c_str()).c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
    if (size <= INT_MAX) memory.Take(size_t(size), path.c_str());
    std::unique_ptr<platform::WholeBytes> whole = platform::ReadWholeFile(path.c_str(), size_t(INT_MAX), why);
    // Out of memory ends the program with both sizes; any other failure returns false with why
    // set.
    if (!whole) {
        memory.Give();
        if (why.error == ENOMEM)
            OutOfMemory(path.c_str(), MemorySize(size) + " asked for the file's bytes, with " + MemorySize(MemoryHeld()) +
                                          " already held: the machine gave no more");
        return false;
    }
    data = whole->bytes.release();
    len = int(whole->size);
    valid = 1;
    return true;
}

char* wFileBuf::GetLine() {
    // A final line feed leaves pos at len, so no empty last line follows. Example: "ab\r\n" gives
    // "ab", then null.
    if (pos >= len) return nullptr;
    char* line = new char[kMaxLine + 1];
    int n = 0;
    while (pos < len) {
        char c = data[pos++];
        if (c == '\n') break;
        if (c == '\r') continue;
        if (n < kMaxLine) line[n++] = c;
    }
    line[n] = 0;
    return line;
}
