#pragma once
#include <cstddef>
#include <string>

// Finding a name in a folder without regard to letter case, for OsPath (platform/files.h).
namespace platform {

// The first entry of folder (in byte order) that equals name without regard to ASCII case, in
// found; false when there is none or the folder cannot be read.
bool FindCaseless(const std::string& folder, const std::string& name, std::string& found);

// While one lives (a script's load), each folder searched by FindCaseless is read once and kept:
// a load that names many files in the wrong case would otherwise read a large folder through
// for each name. A kept folder is read again when it has changed since it was read (a file made,
// removed or renamed in it, by the program or anyone else), and when a name is not in it and it
// was read so soon after a change that a change in the same moment could have gone unseen. The
// last one to end drops what was kept. Without one, each search reads its folder.
class KeepFolderNames {
public:
    KeepFolderNames();
    ~KeepFolderNames();
    KeepFolderNames(const KeepFolderNames&) = delete;
    KeepFolderNames& operator=(const KeepFolderNames&) = delete;
};

// How many times FindCaseless has read a folder since the program started.
size_t FolderNameReads();

}
