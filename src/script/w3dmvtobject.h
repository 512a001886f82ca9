#pragma once
#include "script/wdemoobject.h"

class matrice;
class wNumberObject;

// A movement: three angles in radians, a translation and a scale per axis, each an animated
// number of the part.
class w3dmvtObject : public wDemoParam {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override {}   // its numbers belong to the part, which runs them
    TypeParam Is() override { return kType3dMvt; }

    // The placement at the numbers' current values; the second form also gives the rotation
    // alone, for normals.
    void Calcule(matrice& m) const;
    void Calcule(matrice& m, matrice& normal) const;

    wNumberObject* rx = nullptr;
    wNumberObject* ry = nullptr;
    wNumberObject* rz = nullptr;
    wNumberObject* tx = nullptr;
    wNumberObject* ty = nullptr;
    wNumberObject* tz = nullptr;
    wNumberObject* sx = nullptr;
    wNumberObject* sy = nullptr;
    wNumberObject* sz = nullptr;
};
