#pragma once

// The published marching-cubes tables. Corners 0-3 form the lower ring, 4-7 the ring above it;
// edges 0-11 join (0,1) (1,2) (2,3) (3,0) (4,5) (5,6) (6,7) (7,4) (0,4) (1,5) (2,6) (3,7). Bit c of
// a cube index is set when corner c lies below the iso level.

// Entry i: the 12-bit mask of the edges whose two corners fall on opposite sides in case i.
extern const int kMcEdgeTable[256];

// Row i: up to five triangles as triples of edge numbers, ended by -1.
extern const int kMcTriTable[256][16];
