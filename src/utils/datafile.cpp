#include "utils/datafile.h"

#include "platform/files.h"
#include "utils/lzari.h"
#include "utils/werreur.h"
#include "utils/wfile.h"
#include "utils/wmemory.h"
#include "utils/wwhere.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

const char* const kDamaged = "Fichier de donnees endommage";

// The most bytes one coded byte of LZARI can unpack to; a larger length word means a damaged
// entry. After each symbol the coder keeps its range above a quarter of its 17-bit scale
// (2^15), so a symbol of probability f/T narrows the range at least to f/T + 2^-15 of itself,
// and each halving costs one output bit. The adaptive model rescales once its total reaches
// 32767 and never lets any of its 314 symbols fall below 1, so f/T <= (32767 - 313) / 32767.
// A character symbol therefore costs at least log2(32767 / 32455) = 0.0138 bits for its one
// byte: 579.6 bytes per coded byte. A match gives at most 60 bytes but its position costs over
// 9 bits (the fixed model's likeliest position has 50 of 28568), about 52 bytes per coded byte:
// long runs of one byte coded as characters are the densest streams there are.
const long kMaxBytesPerCodedByte = 580;
// A few bytes of slack for the shortest entries (the coder's final bits).
long MaxUnpacked(long codedBytes) { return kMaxBytesPerCodedByte * codedBytes + 64; }

bool ReadInt32(FILE* f, long& v) {
    uint8_t b[4];
    if (std::fread(b, 1, 4, f) != 4) return false;
    v = long(int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                     uint32_t(b[3]) << 24));
    return true;
}

}

wDataFile::~wDataFile() { Clear(); }

void wDataFile::Clear() {
    names = std::string();
    nameAt = std::vector<size_t>();
    offsets = std::vector<long>();
    sizes = std::vector<long>();
    memory.Give();
    count = 0;
    base = 0;
}

namespace {

// The least a record takes: its offset, a name of one character and its zero. A record with no
// name is no file's: it is damage (a run of zeros), never written by a tool.
const long kLeastRecord = 4 + 1 + 1;

// One pass over the directory of n records from the start of f, the data ending at dataEnd:
// each record is checked against what the file can hold as it is read, so that a damaged
// directory (a count word that claims more records than are there, a file of zeros) is told at
// its first bad record. keep, when given, receives each record; the directory's end is returned
// in base. False when the directory is damaged.
template <class Keep>
bool ReadDirectory(FILE* f, long n, long dataEnd, long& base, Keep keep) {
    if (std::fseek(f, 0, SEEK_SET) != 0) return false;
    long at = 0;
    std::string entry;
    for (long i = 0; i < n; i++) {
        long offset = 0;
        if (!ReadInt32(f, offset)) return false;
        at += 4;
        entry.clear();
        for (;;) {
            const int c = at < dataEnd ? getc_unlocked(f) : EOF;
            if (c == EOF || entry.size() > size_t(wDataFile::kMaxName)) return false;
            at++;
            if (c == 0) break;
            entry += char(c);
        }
        // The records still to come must fit in what is left, and the entry must start in the
        // data area, which begins after this record.
        if (entry.empty() || entry.size() > size_t(wDataFile::kMaxName) || (n - 1 - i) * kLeastRecord > dataEnd - at ||
            offset < 0 || offset > dataEnd - at)
            return false;
        keep(offset, entry);
    }
    base = at;
    return true;
}

// Where the link at osPath leads when it leads nowhere; empty when it is no link.
std::string DanglingLinkTarget(const std::string& osPath) {
    struct stat st;
    if (lstat(osPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return "";
    char target[4096];
    const ssize_t n = readlink(osPath.c_str(), target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string("?");
}

}  // namespace

void wDataFile::Init(const char* name) {
    Clear();
    path = ToFullPath(name);
    const platform::ReadOpen opened = platform::OpenForReading(path.c_str());
    FILE* f = opened.stream;
    // No packed file, or one that cannot be read: plain files only. A message about a file that
    // is then missing says which of the two it was.
    plainPack = opened.stream || opened.Missing();
    packState = opened.stream ? "not in " + path
                : opened.Missing() ? "no " + path
                : opened.kind ? path + " is " + opened.Why()
                              : path + " cannot be read: " + opened.Why();
    // A link whose file is gone is not "no packed file": it names one that the user meant.
    if (opened.Missing()) {
        const std::string target = DanglingLinkTarget(opened.osPath);
        if (!target.empty()) {
            plainPack = false;
            packState = path + " is a link to " + target + ", which does not exist";
        }
    }
    // Something at the name that is no packed file is not passed over in silence: the demo then
    // plays from the plain files, which may not be what the user meant.
    if (!f && !plainPack) std::fprintf(stderr, "%s; the plain files are read instead\n", packState.c_str());
    if (!f) return;

    // Every check below guards the directory against damage; a well-formed file passes them all.
    // The directory is checked whole before anything of it is held, then read again and held,
    // counted with the engine's arrays.
    const long size = platform::StreamSize(f);
    const long dataEnd = size - 4;
    long n = 0, last = 0;
    bool ok = size >= 4 && std::fseek(f, dataEnd, SEEK_SET) == 0 && ReadInt32(f, n) && n >= 0 &&
              n <= dataEnd / kLeastRecord &&
              ReadDirectory(f, n, dataEnd, base, [&last](long offset, const std::string&) {
                  last = std::max(last, offset);
              }) &&
              last <= dataEnd - base;
    if (ok) {
        // What the directory holds: its offsets, sizes and name places, and the names with
        // their zeros (the directory less its offsets).
        const size_t nameBytes = size_t(base) - size_t(n) * 4;
        memory.Take(size_t(n) * (sizeof(long) * 2 + sizeof(size_t)) + nameBytes, path.c_str());
        offsets.reserve(size_t(n));
        nameAt.reserve(size_t(n));
        names.reserve(nameBytes);
        ok = ReadDirectory(f, n, dataEnd, base, [this](long offset, const std::string& entry) {
            offsets.push_back(offset);
            nameAt.push_back(names.size());
            names.append(entry.c_str(), entry.size() + 1);
        });
    }
    std::fclose(f);
    if (ok) {
        // An entry's bytes run up to the next entry in the file, or to the end of the data.
        wMemoryShare sorting;
        sorting.Take(size_t(n) * sizeof(long), path.c_str());
        std::vector<long> starts(offsets);
        std::sort(starts.begin(), starts.end());
        sizes.reserve(size_t(n));
        for (long offset : offsets) {
            auto next = std::upper_bound(starts.begin(), starts.end(), offset);
            sizes.push_back((next == starts.end() ? dataEnd - base : *next) - offset);
        }
    }
    if (!ok) {
        Clear();
        wErreur(path.c_str(), kDamaged);
    }
    count = int(n);
}

void wDataFile::EntryDamaged(const std::string& f) const {
    // The name alone would send the reader to the plain file of that name; a caller that says
    // what it was reading (a spline file) says more.
    wWhereNote note("the entry of " + path, true);
    wErreur(f.c_str(), kDamaged);
}

int wDataFile::Find(const std::string& f) const {
    for (int i = 0; i < count; i++)
        if (platform::StrICmp(Name(i), f.c_str()) == 0) return i;
    return -1;
}

bool wDataFile::Holds(const char* fname) const { return Find(ToFullPath(fname)) >= 0; }

std::unique_ptr<wFileBuf> wDataFile::Open(const char* fname) {
    std::string f = ToFullPath(fname);
    int i = Find(f);
    if (i < 0) {
        auto b = std::make_unique<wFileBuf>();
        platform::ReadOpen why;
        if (!b->ReadDisk(f, why)) CannotRead(f, why);
        return b;
    }
    FILE* pf = platform::OpenFile(path.c_str(), "rb");
    if (!pf) return nullptr;
    long size = platform::StreamSize(pf);
    long start = base + offsets[i];
    // The length word and the stream lie inside the entry's own bytes, before the count.
    long coded = std::min(sizes[i], size - 4 - start) - 4;
    long len = 0;
    bool ok = coded >= 0 && std::fseek(pf, start, SEEK_SET) == 0 && ReadInt32(pf, len) &&
              len >= 0 && len <= MaxUnpacked(coded);
    if (!ok) {
        std::fclose(pf);
        EntryDamaged(f);
    }
    // The bytes grow with what decodes: a damaged entry claiming a huge length costs no more
    // than what it really holds.
    std::unique_ptr<char[]> bytes;
    wMemoryShare memory;   // while it decodes, and while the entry is held
    wCompress decoder;
    decoder.Init();
    decoder.SetInput(pf, size_t(coded));
    ok = decoder.DecodeGrowing(bytes, int(len), memory, f.c_str());
    std::fclose(pf);
    if (!ok) EntryDamaged(f);
    auto b = std::make_unique<wFileBuf>();
    b->Init(bytes.release(), int(len), std::move(memory));   // counted while it is held
    return b;
}

namespace {
FILE* OpenPlain(const std::string& f, long* length) {
    FILE* plain = platform::OpenFile(f.c_str(), "rb");
    if (plain && length) *length = platform::StreamSize(plain);
    return plain;
}
}

FILE* wDataFile::OpenFile(const char* fname, long* length) {
    std::string f = ToFullPath(fname);
    int i = Find(f);
    if (i < 0) return OpenPlain(f, length);
    FILE* pf = platform::OpenFile(path.c_str(), "rb");
    if (!pf) return OpenPlain(f, length);   // the pack has gone since Init: as Open does
    if (std::fseek(pf, base + offsets[i], SEEK_SET) != 0) {
        std::fclose(pf);
        EntryDamaged(f);
    }
    if (length) *length = sizes[i];
    return pf;
}

void wDataFile::CannotRead(const std::string& f, const platform::ReadOpen& disk) const {
    std::string pack = packState;
    bool plain = plainPack;
    if (Find(f) >= 0) {   // the directory has it, but the packed file has gone since Init
        const platform::ReadOpen again = platform::OpenForReading(path.c_str());
        if (again.stream) std::fclose(again.stream);
        pack = "in " + path + ", which cannot be opened again" + (again.stream ? "" : ": " + again.Why());
        plain = false;
    }
    const std::string at = "on disk at " + platform::AbsolutePath(disk.osPath);
    std::string where;
    if (disk.Missing())
        where = pack.empty() ? "not " + at : pack + (plain ? ", nor " : "; not ") + at;
    else
        where = (pack.empty() ? "" : pack + "; ") + at + ": " + disk.Why();
    const std::string text = f + " (" + where + ")";
    wErreur(text.c_str(), disk.Missing() ? "Fichier absent" : "Fichier illisible");
}

void wDataFile::CannotRead(const std::string& f) const {
    const platform::ReadOpen disk = platform::OpenForReading(f.c_str());
    if (disk.stream) std::fclose(disk.stream);
    CannotRead(f, disk);
}
