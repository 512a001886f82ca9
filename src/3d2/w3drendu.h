#pragma once
#include "3d2/w3dgeneral.h"
#include "gfx/wsurface16.h"
#include "math/matrice.h"
#include "utils/wwhere.h"

// The abstract render list: the per-object pipeline that a scene node runs.
class w3dRendu {
public:
    // Where the script made this list: the messages about its settings name it.
    wWherePlace where;

    virtual void Init() = 0;
    virtual void Run() = 0;
    virtual int Is() = 0;
    virtual ~w3dRendu() {}
};

// A render list of triangles: owns the object's mesh and the settings that say how it is
// shaded and drawn. The drawers read the two textures (256x256, pitch 256) from here.
class w3dRenduListPoly : public w3dRendu {
public:
    w3dMeshPoly mesh;
    wSurface32* texture = nullptr;    // not owned
    wSurface32* texture2 = nullptr;   // not owned
    bool uni = false;
    int typerendu = 0;
    int CalcNormal = 0;
    int TransformNormal = 0;
    int DeformPos = 0;
    int map1 = 0;
    int map2 = 0;
    int Normalize = 0;
    int FaceVisible = 0;
    int TypeColor = 0;
    int CalcColor = 0;
    float scale = 1.0f;
    matrice deform{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    wPixel32 color{0, 0, 0, 0};

    void Init() override;
    void Run() override;
    int Is() override;
};
