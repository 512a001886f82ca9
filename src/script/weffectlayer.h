#pragma once
#include "script/wdemoobject.h"

class Colorobj;
class wNumberObject;
class wSurface32Object;
class wSurface8Object;

// Lays a surface over the destination at a position read every frame, with one of eleven
// blending operations chosen once, at load, by "Mode".
class wDemoEffectLayer : public wDemoEffect {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    wNumberObject* Mode = nullptr;
    wNumberObject* x = nullptr;
    wNumberObject* y = nullptr;
    wNumberObject* level = nullptr;
    wNumberObject* SpriteLevel = nullptr;
    wNumberObject* NbPoint = nullptr;
    wNumberObject* Px = nullptr;
    wNumberObject* Py = nullptr;
    wSurface32Object* Source = nullptr;
    wSurface8Object* surf8 = nullptr;
    Colorobj* SpriteColor = nullptr;
    int mode = 6;
};
