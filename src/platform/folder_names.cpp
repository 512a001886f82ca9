#include "platform/folder_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <unordered_map>

namespace platform {

namespace {

std::string Lowered(const std::string& s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c + ('a' - 'A'));
    return out;
}

// What tells one state of a folder from another: any entry made, removed or renamed in it sets
// its modification and change times; a folder put in its place has another inode.
struct Stamp {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{}, ctime{};
    bool operator==(const Stamp& o) const {
        return dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
               ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

bool StampOf(const std::string& folder, Stamp& stamp) {
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return false;
    stamp.dev = st.st_dev;
    stamp.ino = st.st_ino;
    stamp.mtime = st.st_mtim;
    stamp.ctime = st.st_ctim;
    return true;
}

struct Folder {
    Stamp stamp;
    // Read when a change in the same moment could leave the stamp as it was: file times are
    // taken from a coarse clock, and some file systems keep them to the second or two.
    bool racy = false;
    std::unordered_map<std::string, std::string> names;   // lowered name: the first entry
};

size_t reads = 0;
int keepers = 0;
std::unordered_map<std::string, Folder> kept;

bool Read(const std::string& folder, Folder& out) {
    reads++;
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    Stamp before;
    if (!StampOf(folder, before)) return false;
    DIR* d = opendir(folder.c_str());
    if (!d) return false;
    out.names.clear();
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        auto added = out.names.emplace(Lowered(name), name);
        if (!added.second && name < added.first->second) added.first->second = name;
    }
    closedir(d);
    Stamp after;
    out.racy = !StampOf(folder, after) || !(after == before) || after.mtime.tv_sec >= now.tv_sec - 2 ||
               after.ctime.tv_sec >= now.tv_sec - 2;
    out.stamp = after;
    return true;
}

bool Find(const Folder& folder, const std::string& name, std::string& found) {
    auto it = folder.names.find(Lowered(name));
    if (it == folder.names.end()) return false;
    found = it->second;
    return true;
}

}

bool FindCaseless(const std::string& in, const std::string& name, std::string& found) {
    const std::string folder = in.empty() ? "." : in;
    if (keepers == 0) {
        Folder once;
        return Read(folder, once) && Find(once, name, found);
    }
    auto it = kept.find(folder);
    Stamp now;
    if (it != kept.end() && !(StampOf(folder, now) && now == it->second.stamp)) {
        kept.erase(it);
        it = kept.end();
    }
    if (it != kept.end()) {
        if (Find(it->second, name, found)) return true;
        if (!it->second.racy) return false;
        kept.erase(it);
    }
    Folder read;
    if (!Read(folder, read)) return false;
    return Find(kept.emplace(folder, std::move(read)).first->second, name, found);
}

KeepFolderNames::KeepFolderNames() { keepers++; }

KeepFolderNames::~KeepFolderNames() {
    if (--keepers == 0) kept.clear();
}

size_t FolderNameReads() { return reads; }

}
