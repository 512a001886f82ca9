// The spline file reader, then the path it built at times inside, between and outside its keys.
#include <cmath>
#include <cstring>
#include <limits>

#include "../readers.h"
#include "math/bezier/splinebezier.h"
#include "utils/wfile.h"

void FuzzSpline(const uint8_t* data, size_t size) {
    char* bytes = new char[size ? size : 1];
    if (size) std::memcpy(bytes, data, size);
    wFileBuf buf(bytes, int(size));
    wSplineBezier spline;
    try {
        spline.LoadSplineBezier(buf);
    } catch (const FuzzFatal&) {
        return;
    }
    const float inf = std::numeric_limits<float>::infinity();
    const float times[] = {-inf, -1.0f, 0.0f, 0.25f, 1.0f, 2.5f, 10.0f, 1e6f, inf, std::nanf("")};
    for (float t : times) spline.CalculSplineBezier(t);
    for (const WBezierPoint* k = spline.first; k; k = k->next) {
        spline.CalculSplineBezier(k->time);
        spline.CalculSplineBezier(std::nextafter(k->time, inf));
    }
    buf.pos = 0;
    spline.LoadSplineBezier(buf);   // loading again replaces the keys
}
