#pragma once
#include <memory>

#include "gfx/particules.h"
#include "script/wdemoobject.h"

class wNumberObject;
class wSurface32Object;

// "ParticulesFontaine": a fountain of sprites with gravity and bounce. The pool size is fixed at
// load; the source's position and velocity and the birth rate are read every frame.
class wDemoEffectParticulesFontaine : public wDemoEffect {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    std::unique_ptr<wParticulesFontaine> fontaine;
    wSurface32Object* image = nullptr;   // optional: without it the fountain runs unseen
    wNumberObject* duree = nullptr;
    wNumberObject* posx = nullptr;
    wNumberObject* posy = nullptr;
    wNumberObject* posz = nullptr;
    wNumberObject* velx = nullptr;
    wNumberObject* vely = nullptr;
    wNumberObject* velz = nullptr;
    wNumberObject* nbpart = nullptr;
    wNumberObject* fric = nullptr;
    wNumberObject* mas = nullptr;
    wNumberObject* Elas = nullptr;
    wNumberObject* flux = nullptr;
};
