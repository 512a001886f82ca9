#include <cstdint>

#include "3d2/w3drenduops.h"

namespace {
// 32-bit two's-complement arithmetic as the hardware does it: far-off projected vertices
// overflow, and the test must stay defined for them.
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(uint32_t(a) - uint32_t(b)); }
int32_t Mul(int32_t a, int32_t b) { return static_cast<int32_t>(uint32_t(a) * uint32_t(b)); }
}  // namespace

bool Visible2d(const w3dPolygon& t) {
    const w3dPointPoly& p0 = *t.p[0];
    const w3dPointPoly& p1 = *t.p[1];
    const w3dPointPoly& p2 = *t.p[2];
    // Four fractional bits are kept so the products fit in 32 bits for on-screen triangles.
    int32_t a = Mul(Sub(p1.sx, p0.sx) >> 12, Sub(p2.sy, p1.sy) >> 12);
    int32_t b = Mul(Sub(p2.sx, p1.sx) >> 12, Sub(p1.sy, p0.sy) >> 12);
    return a > b;
}
