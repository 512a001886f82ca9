#include "script/wsplinefiles.h"

#include "utils/wfile.h"

namespace {
wSplineFiles* current = nullptr;
}

wSplineFiles::wSplineFiles() : outer(current) { current = this; }

wSplineFiles::~wSplineFiles() { current = outer; }

std::shared_ptr<const wSplineBezier> wSplineFiles::Load(const char* name) {
    const std::string path = ToFullPath(name);
    if (current) {
        auto found = current->files.find(path);
        if (found != current->files.end()) return found->second;
    }
    auto spline = std::make_shared<wSplineBezier>();
    {
        wFileBuf file(path.c_str());
        spline->LoadSplineBezier(file);
    }
    if (current) current->files[path] = spline;
    return spline;
}
