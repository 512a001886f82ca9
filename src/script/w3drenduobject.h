#pragma once
#include <memory>
#include <string>

#include "script/wdemoobject.h"

class Colorobj;
class stringobj;
class w3dmvtObject;
class w3dRendu;
class wNumberObject;
class wSurface32Object;

// The render settings of one mesh, read once from keyword values into a polygon render list
// that the object owns; only the deformation (scale or movement) follows its value every frame.
class w3dRenduObject : public wDemoParam {
public:
    w3dRenduObject();
    ~w3dRenduObject() override;
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;
    TypeParam Is() override { return kType3dRendu; }

    std::unique_ptr<w3dRendu> list;   // null unless the type is "poly"
    stringobj* typerendu = nullptr;
    stringobj* CalcNormal = nullptr;
    stringobj* TransformNormal = nullptr;
    stringobj* Normalize = nullptr;
    stringobj* DeformPos = nullptr;
    stringobj* CalcColor = nullptr;
    stringobj* map1 = nullptr;
    stringobj* FaceVisible = nullptr;
    stringobj* map2 = nullptr;
    stringobj* TypeColor = nullptr;
    w3dmvtObject* matrice = nullptr;
    wNumberObject* scale = nullptr;
    wSurface32Object* tex1 = nullptr;
    wSurface32Object* tex2 = nullptr;
    Colorobj* color = nullptr;
    int poly = 0;
    std::string typeText;   // the type as written, for the message of an object that draws with it
};
