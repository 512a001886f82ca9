#pragma once
#include <map>
#include <memory>
#include <string>

#include "math/bezier/splinebezier.h"

// The spline files a script load reads. Many numbers may name one file (a path followed by a
// hundred objects): while a load lasts, a file is read and parsed once, and the numbers that
// name it share its keys. Outside a load each request reads the file.
class wSplineFiles {
public:
    wSplineFiles();    // the files of the load that begins
    ~wSplineFiles();   // the load is over: the next request reads its file again
    wSplineFiles(const wSplineFiles&) = delete;
    wSplineFiles& operator=(const wSplineFiles&) = delete;

    // The keys of the spline file name (packed data file first, then the disk). Names are told
    // apart by the path the disk resolves them to.
    static std::shared_ptr<const wSplineBezier> Load(const char* name);

private:
    std::map<std::string, std::shared_ptr<const wSplineBezier>> files;
    wSplineFiles* outer;
};
