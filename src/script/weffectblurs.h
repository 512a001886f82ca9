#pragma once
#include "gfx/radial.h"
#include "script/wdemoobject.h"

class Colorobj;
class wNumber2dObject;
class wNumberObject;
class wSurface32Object;

// "Blur": a horizontal box blur of Source laid on the destination; a radius (Etirement) of 0
// or less draws nothing.
class wDemoEffectBlur : public wDemoEffect {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    wNumber2dObject* Mvt = nullptr;
    wNumberObject* Etirement = nullptr;
    wSurface32Object* Source = nullptr;
    Colorobj* Couleur = nullptr;
};

// "RadialBlur": smears the destination outward from a centre, in place, with weights
// recomputed every frame.
class wDemoEffectRadialBlur : public wDemoEffect {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    wNumberObject* Mvtx = nullptr;
    wNumberObject* Mvty = nullptr;
    wNumberObject* Distx = nullptr;
    wNumberObject* Disty = nullptr;
    wNumberObject* Power = nullptr;
    wNumberObject* ajout = nullptr;
    wNumberObject* Type = nullptr;
    wRadial radial;
};
