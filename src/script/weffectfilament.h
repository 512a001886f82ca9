#pragma once
#include "gfx/filament.h"
#include "script/wdemoobject.h"

class wSurface32Object;

// "Filament": three braided strands, drawn through a tube when "barre" is given.
class wDemoEffectFilament : public wDemoEffect {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    wFilament filament;
    wSurface32Object* barre = nullptr;      // optional
    wSurface32Object* Filament = nullptr;
};
