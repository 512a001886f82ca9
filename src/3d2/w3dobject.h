#pragma once
#include "3d2/Metaball/w3dmetaball.h"
#include "3d2/w3dbasescene.h"
#include "3d2/w3drendu.h"

// The scene nodes that carry geometry: each builds its mesh in a render list's mesh at Init
// and hands the list one frame of work at Run. The script fills the fields before Init; the
// render lists belong to the script's rendering objects.
class w3dObjectPoly : public w3dObjectBase {};

// A unit square of two triangles at z = 0.
class w3dObjectPolyTest : public w3dObjectPoly {
public:
    w3dRenduListPoly* rendu = nullptr;
    void Init() override;
    void Run() override;
};

// A tetrahedron subdivided init times (edge points scaled by c1..c3, weights by c4..c6),
// keeping the levels up to stop, then bevelled bevel times per triangle.
class w3dObjectPolySph : public w3dObjectPoly {
public:
    float c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0, c6 = 0;
    int init = 0, stop = 0, bevel = 0;
    w3dRenduListPoly* rendu = nullptr;
    void Init() override;
    void Run() override;
};

// A plate of nbx by Nby cells of t1 by t2, facing one of six directions (dir), centred on
// (posx, posy, posz), with deformation weights by typecoeff.
class w3dObjectPolyPlaque : public w3dObjectPoly {
public:
    int nbx = 0, Nby = 0, dir = 0, bevel = 0, posx = 0, posy = 0, posz = 0, typecoeff = 0;
    float t1 = 0, t2 = 0;
    // The counts as the script's numbers gave them. A number too large for an int, or no number,
    // becomes the most negative int: these tell the message which it was.
    float nbxValue = 0, NbyValue = 0;
    w3dRenduListPoly* rendu = nullptr;
    void Init() override;
    void Run() override;
};

// The metaball surface of one preset (mode), rebuilt every frame.
class w3dObjectMetaball : public w3dObjectPoly {
public:
    int mode = 0;
    w3DMetaball metaball;
    w3dRenduListPoly* rendu = nullptr;
    w3dRenduListPoly* rendu1 = nullptr;   // the script's second list: kept, never drawn
    void Init() override;
    void Run() override;
};

// Reserves a mesh and draws nothing.
class w3dObjectSphere : public w3dObjectPoly {
public:
    w3dRenduListPoly* rendu = nullptr;
    void Init() override;
    void Run() override {}
};

// A cube from -1 to 1: 8 shared corners, 12 triangles.
class w3dObjectCube : public w3dObjectPoly {
public:
    w3dRenduListPoly* rendu = nullptr;
    void Init() override;
    void Run() override;
};
