#pragma once
#include "demo/wbouboule.h"
#include "script/wdemoobject.h"

class Colorobj;
class wNumberObject;
class wSurface8Object;

// "bouboule": melting balls outlined by two colour bands, summed in an 8-bit field. The number
// of balls and their size are fixed at load.
class wDemoEffectBouboule : public wDemoEffect {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    wBouboule balls;
    wNumberObject* x = nullptr;   // optional: 0 without it
    wNumberObject* y = nullptr;   // optional: 0 without it
    wNumberObject* nbboule = nullptr;
    wNumberObject* r = nullptr;
    wSurface8Object* src = nullptr;
    Colorobj* c1 = nullptr;
    Colorobj* c2 = nullptr;
};
