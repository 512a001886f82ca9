#pragma once
#include <memory>

#include "script/wdemoobject.h"

class w3dmvtObject;
class w3dObjectBase;
class w3dRenduObject;

// One node of a scene tree: a procedural object of the kind named by "type", built once from
// its construction numbers, placed every frame by its movement and attached under its parent.
class w3dObjBaseObject : public wDemoParam {
public:
    w3dObjBaseObject();
    ~w3dObjBaseObject() override;
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;
    TypeParam Is() override { return kType3dObj; }

    std::unique_ptr<w3dObjectBase> node;
    w3dObjBaseObject* pere = nullptr;
    w3dmvtObject* Mvt = nullptr;
    w3dRenduObject* r0 = nullptr;
    w3dRenduObject* r1 = nullptr;
    wNumberObject *c1 = nullptr, *c2 = nullptr, *c3 = nullptr, *c4 = nullptr, *c5 = nullptr, *c6 = nullptr;
    wNumberObject *init = nullptr, *stop = nullptr, *bevel = nullptr;
    wNumberObject *nbx = nullptr, *Nby = nullptr, *dir = nullptr, *t1 = nullptr, *t2 = nullptr;
    wNumberObject *posx = nullptr, *posy = nullptr, *posz = nullptr;
    wNumberObject* typecoeff = nullptr;
    wNumberObject* mode = nullptr;
};
