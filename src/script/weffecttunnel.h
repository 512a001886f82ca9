#pragma once
#include "gfx/tunnel.h"
#include "script/wdemoobject.h"

class wNumberObject;
class wSurface32Object;

// "Tunnel": flight through a textured tube. The cell size is fixed at load; the field of view,
// the three angles (256ths of a turn) and the depth are read every frame.
class wDemoEffectTunnel : public wDemoEffect {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    wTunnel tunnel;
    wSurface32Object* Texture = nullptr;
    wNumberObject* Fov = nullptr;
    wNumberObject* TailleGrid = nullptr;
    wNumberObject* anglex = nullptr;
    wNumberObject* angley = nullptr;
    wNumberObject* anglez = nullptr;
    wNumberObject* translationz = nullptr;
};
