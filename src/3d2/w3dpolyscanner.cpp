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
    maxx = maxy = -2147000000;
    minx = miny = 2147000000;
    w3dPointPoly* const* p = poly->p;
    i0 = 0;
    for (int k = 0; k < 3; k++) {
        const int sx = p[k]->sx, sy = p[k]->sy;
        if (sx > maxx) maxx = sx;
        if (sx < minx) minx = sx;
        if (sy > maxy) maxy = sy;
        if (sy < miny) {
            miny = sy;
            i0 = k;
        }
    }
    const int H = info3d.height;
    if ((minx >> 16) > info3d.width || (miny >> 16) > H || (maxx >> 16) < 0 || (maxy >> 16) < 0) return;

    if (poly->side) {
        offsetBottom = 0;
        offsetMiddle = 3;
    } else {
        offsetBottom = 3;
        offsetMiddle = 0;
    }
    i1 = Change[i0 + offsetMiddle];
    i2 = Change[i0 + offsetBottom];

    w3dRun* longRun;
    w3dRun* shortRun;
    if (p[i1]->sy >= p[i2]->sy) {
        sens = 1;
        std::swap(i1, i2);
        longRun = &run0;
        shortRun = &run1;
    } else {
        sens = 2;
        longRun = &run1;
        shortRun = &run0;
    }
    w3dPointPoly *top = p[i0], *mid = p[i1], *bot = p[i2];

    nbrun = 2;
    y0 = (top->sy >> 16) + 1;
    y1 = (mid->sy >> 16) + 1;
    y2 = (bot->sy >> 16) + 1;
    if (y0 >= 0) {
        longRun->Calc(top, bot, i0, i2);
        if (y2 >= H) y2 = H;
        if (y1 >= H) {
            y1 = H;
            nbrun = 1;
            shortRun->Calc(top, mid, i0, i1);
        } else {
            shortRun->Calc(top, mid, i0, i1);
            run2.Calc(mid, bot, i1, i2);
        }
    } else {
        y0 = 0;
        longRun->CalcClip(top, bot, i0, i2);
        if (y2 >= H) y2 = H;
        if (y1 >= H) {
            y1 = H;
            nbrun = 1;
            shortRun->CalcClip(top, mid, i0, i1);
        } else if (y1 >= 0) {
            shortRun->CalcClip(top, mid, i0, i1);
            run2.Calc(mid, bot, i1, i2);
        } else {
            // The middle vertex is above the destination: one segment from row 0.
            nbrun = 1;
            shortRun->CalcClip(mid, bot, i1, i2);
            y0 = 0;
            y1 = y2;
        }
    }
}
