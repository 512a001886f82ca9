#include "3d2/w3dpolyscanner.h"

#include <utility>

#include "3d2/w3dgeneral.h"

namespace {
// Slot k's successor is Change[k], its predecessor Change[3 + k].
const int Change[6] = {1, 2, 0, 2, 0, 1};

float InverseHeight(const w3dPointPoly* p1, const w3dPointPoly* p2) {
    return static_cast<float>(65536.0 / (double(p2->sy) - double(p1->sy)));
}
}  // namespace

void w3dPolyScanner::w3dRun::Calc(w3dPointPoly* p1, w3dPointPoly* p2, int p1i, int p2i) {
    pt1 = p1;
    pt2 = p2;
    pt1i = p1i;
    pt2i = p2i;
    prestep = 65536 - (p1->sy & 65535);
    invHeight = InverseHeight(p1, p2);
}

void w3dPolyScanner::w3dRun::CalcClip(w3dPointPoly* p1, w3dPointPoly* p2, int p1i, int p2i) {
    pt1 = p1;
    pt2 = p2;
    pt1i = p1i;
    pt2i = p2i;
    prestep = int32_t(0u - uint32_t(p1->sy));
    invHeight = InverseHeight(p1, p2);
}

void w3dPolyScanner::Init(w3dPolygon* poly) {
    sens = -1;
    w3dPointPoly* const* p = poly->p;
    // Read once into locals: the fields written below could otherwise be the vertices for all
    // the compiler knows, and every comparison would reload them.
    const int sx[3] = {p[0]->sx, p[1]->sx, p[2]->sx};
    const int sy[3] = {p[0]->sy, p[1]->sy, p[2]->sy};
    // The extremes start from +-2147000000; the top vertex is the first with the least row.
    int mnx = 2147000000, mxx = -2147000000, mny = 2147000000, mxy = -2147000000, top = 0;
    for (int k = 0; k < 3; k++) {
        mxx = sx[k] > mxx ? sx[k] : mxx;
        mnx = sx[k] < mnx ? sx[k] : mnx;
        mxy = sy[k] > mxy ? sy[k] : mxy;
        top = sy[k] < mny ? k : top;
        mny = sy[k] < mny ? sy[k] : mny;
    }
    maxx = mxx;
    minx = mnx;
    maxy = mxy;
    miny = mny;
    i0 = top;
    const int H = info3d.height;
    if ((mnx >> 16) > info3d.width || (mny >> 16) > H || (mxx >> 16) < 0 || (mxy >> 16) < 0) return;

    offsetBottom = poly->side ? 0 : 3;
    offsetMiddle = poly->side ? 3 : 0;
    int mi = Change[top + offsetMiddle], bi = Change[top + offsetBottom];

    w3dRun* longRun;
    w3dRun* shortRun;
    if (sy[mi] >= sy[bi]) {
        sens = 1;
        std::swap(mi, bi);
        longRun = &run0;
        shortRun = &run1;
    } else {
        sens = 2;
        longRun = &run1;
        shortRun = &run0;
    }
    i1 = mi;
    i2 = bi;
    w3dPointPoly *topP = p[top], *mid = p[mi], *bot = p[bi];

    nbrun = 2;
    y0 = (sy[top] >> 16) + 1;
    y1 = (sy[mi] >> 16) + 1;
    y2 = (sy[bi] >> 16) + 1;
    if (y0 >= 0) {
        longRun->Calc(topP, bot, top, bi);
        if (y2 >= H) y2 = H;
        if (y1 >= H) {
            y1 = H;
            nbrun = 1;
            shortRun->Calc(topP, mid, top, mi);
        } else {
            shortRun->Calc(topP, mid, top, mi);
            run2.Calc(mid, bot, mi, bi);
        }
    } else {
        y0 = 0;
        longRun->CalcClip(topP, bot, top, bi);
        if (y2 >= H) y2 = H;
        if (y1 >= H) {
            y1 = H;
            nbrun = 1;
            shortRun->CalcClip(topP, mid, top, mi);
        } else if (y1 >= 0) {
            shortRun->CalcClip(topP, mid, top, mi);
            run2.Calc(mid, bot, mi, bi);
        } else {
            // The middle vertex is above the destination: one segment from row 0.
            nbrun = 1;
            shortRun->CalcClip(mid, bot, mi, bi);
            y0 = 0;
            y1 = y2;
        }
    }
}
