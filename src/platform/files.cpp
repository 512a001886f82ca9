/*
 * Maps the engine's backslash names onto real paths and opens, reads, lists and splits files for
 * it. OsPath asks FindCaseless about each component that does not exist as written, searching the
 * folder built so far; OsWritePath resolves only the folders. OpenForReading opens without
 * blocking, checks the descriptor with fstat and returns a blocking stream, which ReadWholeFile
 * takes over, reads to its size and closes.
 */
#include "platform/files.h"

#include "platform/folder_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

namespace platform {

namespace {

// Only A to Z are folded, so bytes above 127 and the locale never affect comparison.
unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

bool Exists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a link whose target is gone still exists here and is kept as
    // written.
    return lstat(path.c_str(), &st) == 0;
}

// What a file of this mode is, when it is not a regular file.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

}

std::string OsPath(const char* name) {
    std::string path = name ? name : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || Exists(path)) return path;

    // Rebuild the path component by component.
    std::string out;
    size_t start = 0;
    if (path[0] == '/') {
        out = "/";
        start = 1;
    }
    bool resolving = true;
    // The <= bound also handles the text after the last slash, which is empty when the path ends
    // in one.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string component = path.substr(start, end - start);
        std::string folder = out;
        // Empty, "." and ".." components are copied as written, and once one component matched
        // nothing, the rest are copied without lookups.
        if (!component.empty() && component != "." && component != ".." && resolving) {
            std::string candidate = out + component;
            std::string found;
            // For "Data/GFX" with data/gfx on disk, "Data" is looked up in "." as data, then "GFX"
            // in "data/" as gfx.
            if (!Exists(candidate)) {
                if (FindCaseless(folder, component, found))
                    component = found;
                else
                    resolving = false;   // nothing below a missing folder can exist
            }
        }
        out += component;
        if (end < path.size()) out += '/';
        start = end + 1;
    }
    return out;
}

std::string OsWritePath(const char* name) {
    std::string path = name ? name : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    // The folder part keeps its trailing slash, so OsPath returns it with the slash and the last
    // name is appended directly.
    return OsPath(path.substr(0, slash + 1).c_str()) + path.substr(slash + 1);
}

FILE* OpenFile(const char* name, const char* mode) {
    // Only a mode that starts with r and has no + is read-only; "r+" goes to fopen because it
    // writes.
    if (mode && mode[0] == 'r' && !std::strchr(mode, '+')) {
        const ReadOpen opened = OpenForReading(name);
        errno = opened.error;
        return opened.stream;
    }
    return std::fopen(OsWritePath(name).c_str(), mode);
}

bool ReadOpen::Missing() const { return !stream && !kind && (error == ENOENT || error == ENOTDIR); }

std::string ReadOpen::Why() const {
    if (kind) return std::string(kind) + ", not a regular file";
    return error ? std::strerror(error) : "it could not be opened";
}

ReadOpen OpenForReading(const char* name) {
    ReadOpen r;
    r.osPath = OsPath(name);
    // Without waiting: the open returns at once whatever the path is, and only then is it asked
    // what it opened. Asking first (stat, then open) would leave a moment in which the path could
    // become a FIFO, and the open would wait again.
    const int fd = open(r.osPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st;
    if (fd < 0) {
        r.error = errno;
        // A socket cannot be opened at all; say what it is rather than the system's reason.
        if (r.error != ENOENT && r.error != ENOTDIR && stat(r.osPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            r.kind = KindOf(st.st_mode);
        return r;
    }
    if (fstat(fd, &st) != 0) {
        r.error = errno;
        close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.kind = KindOf(st.st_mode);
        // A folder reports EISDIR and every other kind EINVAL, so error is never zero on this
        // refusal.
        r.error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close(fd);
        return r;
    }
    // A regular file never makes a read wait; the stream gets the usual blocking descriptor all
    // the same, as any stream the standard library opens.
    const int flags = fcntl(fd, F_GETFL);
    // fdopen takes the descriptor only on success; each failure closes it here, leaving stream
    // null.
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0 || !(r.stream = fdopen(fd, "rb"))) {
        r.error = errno;
        close(fd);
    }
    return r;
}

size_t (*wholeFileRead)(void* into, size_t size, size_t count, FILE* from) = std::fread;

std::unique_ptr<WholeBytes> ReadWholeFile(const char* name, size_t maxBytes, ReadOpen& why) {
    why = OpenForReading(name);
    FILE* f = why.stream;
    if (!f) return nullptr;
    // The stream is taken out of why, so the caller never holds it, and it is closed below on
    // every path.
    why.stream = nullptr;
    auto whole = std::make_unique<WholeBytes>();
    const long size = StreamSize(f);
    if (size < 0 || size_t(size) > maxBytes) {
        why.error = size < 0 ? EIO : EFBIG;
    } else {
        // An empty file still gets one byte, so bytes is never null on success; nothrow turns a
        // failed allocation into ENOMEM.
        whole->bytes.reset(new (std::nothrow) char[size ? size_t(size) : 1]);
        // errno is cleared so that a short read reports EIO rather than an older error when the
        // read sets none.
        errno = 0;
        if (whole->bytes) whole->size = wholeFileRead(whole->bytes.get(), 1, size_t(size), f);
        if (!whole->bytes) why.error = ENOMEM;
        else if (whole->size != size_t(size)) why.error = std::ferror(f) && errno ? errno : EIO;
    }
    std::fclose(f);
    if (why.error) return nullptr;
    return whole;
}

std::string AbsolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char* cwd = getcwd(nullptr, 0);
    std::string out = cwd ? std::string(cwd) : std::string(".");
    std::free(cwd);
    if (path.empty() || path == ".") return out;
    // With working folder /home/u, "./a" gives /home/u/a; with working folder /, "a" gives /a,
    // since no second slash is added.
    return out + (out.size() > 1 ? "/" : "") + (path.compare(0, 2, "./") == 0 ? path.substr(2) : path);
}

long StreamSize(FILE* f) {
    struct stat st;
    if (!f || fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return long(st.st_size);
}

bool Readable(const char* name) {
    std::string path = OsPath(name);
    struct stat st;
    return access(path.c_str(), R_OK) == 0 && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<FolderEntry> ListFolder(const char* folder) {
    std::vector<FolderEntry> entries;
    std::string base = folder ? folder : ".";
    std::replace(base.begin(), base.end(), '\\', '/');
    DIR* d = opendir(base.empty() ? "." : base.c_str());
    if (!d) return entries;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        struct stat st;
        std::string full = (base.empty() ? std::string(".") : base) + "/" + n;
        // stat follows links, so a link to a folder counts as a folder, and a broken link as not
        // one.
        bool isFolder = stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entries.push_back({n, isFolder});
    }
    closedir(d);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

PathParts SplitPath(const char* path) {
    PathParts p;
    std::string s = path ? path : "";
    size_t i = 0;
    if (s.size() >= 2 && s[1] == ':') {
        p.drive = s.substr(0, 2);
        i = 2;
    }
    // For "c:\a/b.tar.gz" the folder is "\a/", the name "b.tar" and the ext ".gz"; a name like
    // ".cfg" has an empty name.
    size_t lastSep = s.find_last_of("\\/");
    if (lastSep != std::string::npos && lastSep >= i) {
        p.folder = s.substr(i, lastSep + 1 - i);
        i = lastSep + 1;
    }
    std::string last = s.substr(i);
    size_t dot = last.find_last_of('.');
    if (dot == std::string::npos) {
        p.name = last;
    } else {
        p.name = last.substr(0, dot);
        p.ext = last.substr(dot);
    }
    return p;
}

int StrICmp(const char* a, const char* b) {
    // size_t(-1) removes the length bound, so only a terminating zero ends the comparison.
    return StrNICmp(a, b, size_t(-1));
}

int StrNICmp(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; i++) {
        unsigned char ca = Lower(static_cast<unsigned char>(a[i]));
        unsigned char cb = Lower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
    return 0;
}

}
