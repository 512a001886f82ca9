#include "script/wsplinefiles.h"

#include "platform/files.h"
#include "utils/wfile.h"

namespace {
wSplineFiles* current = nullptr;
}

wSplineFiles::wSplineFiles() : outer(current) { current = this; }

wSplineFiles::~wSplineFiles() { current = outer; }

std::shared_ptr<const wSplineBezier> wSplineFiles::Load(const char* name) {
    const std::string path = ToFullPath(name);
    // The file as the disk resolves it: "|x" and "data\x" are one, and so is a name differing in
    // case where the disk has no file of exactly that name.
    const std::string resolved = platform::OsPath(path.c_str());
    if (current) {
        auto found = current->files.find(resolved);
        if (found != current->files.end()) return found->second;
    }
    auto spline = std::make_shared<wSplineBezier>();
    {
        wFileBuf file(path.c_str());
        spline->LoadSplineBezier(file);
    }
    if (current) current->files[resolved] = spline;
    return spline;
}
