#pragma once
#include "3d2/w3dpolygon.h"

// The set-up of one filled triangle: top, middle and bottom vertices, its edges in 16.16 and
// the rows it covers, clipped to info3d's destination. A row r belongs to the triangle when
// sy(top) < r <= sy(bottom); edges are sampled at whole rows.
class w3dPolyScanner {
public:
    // One edge, walked from its upper end pt1 to its lower end pt2.
    struct w3dRun {
        w3dPointPoly* pt1 = nullptr;
        w3dPointPoly* pt2 = nullptr;
        int pt1i = 0, pt2i = 0;   // slots of the two ends, which select texture coordinates
        float invHeight = 0;      // 65536 / (sy2 - sy1): infinite for an edge with no height
        int prestep = 0;          // 16.16 distance from pt1 down to the first sampled row

        void Calc(w3dPointPoly* p1, w3dPointPoly* p2, int p1i, int p2i);
        void CalcClip(w3dPointPoly* p1, w3dPointPoly* p2, int p1i, int p2i);   // sampled from row 0
    };

    int offsetBottom = 0, offsetMiddle = 0;   // halves of the slot table: successor or predecessor
    int maxx = 0, minx = 0, maxy = 0, miny = 0;
    int i0 = 0, i1 = 0, i2 = 0;   // slots of the top, middle and bottom vertex
    w3dRun run0;   // left edge of the first segment
    w3dRun run1;   // right edge of the first segment
    w3dRun run2;   // middle to bottom: replaces run1 (sens 1) or run0 (sens 2) in the second segment
    int y0 = 0, y1 = 0, y2 = 0;   // first row, first row of the second segment, end row
    int sens = -1;                // -1 nothing to draw; 1 middle vertex on the right; 2 on the left
    int nbrun = 0;

    w3dPolyScanner() = default;
    explicit w3dPolyScanner(w3dPolygon* poly) { Init(poly); }
    virtual ~w3dPolyScanner() {}

    void Init(w3dPolygon* poly);
};
