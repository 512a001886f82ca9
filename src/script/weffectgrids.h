#pragma once
#include "gfx/grid.h"
#include "script/wdemoobject.h"

class wGridObject;
class wSurface32Object;

// "EffetGrille": a texture, read as 256x256 with rows 256 pixels apart whatever its size, mapped
// onto the destination through a grid value.
class wDemoEffectGrille : public wDemoEffect {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    wSurface32Object* Texture = nullptr;
    wGridObject* Grille = nullptr;
};

// "GrSpe": a texture mapped through a fixed morph of two rotozooms that follows the time.
class wDemoEffectGrilleSpeciale : public wDemoEffect {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    wGrid grid1;
    wGrid grid2;
    wGrid grid3;
    wSurface32Object* Texture = nullptr;
};
