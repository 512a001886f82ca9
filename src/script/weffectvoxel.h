#pragma once
#include <memory>

#include "script/wdemoobject.h"
#include "utils/wwhere.h"

class Colorobj;
class wNumberObject;
class wSurface32Object;
class wVoxel;

// "Voxel": a landscape flown over from the camera position and height (16.16 map units) read
// every frame; the sky's height is fixed at load.
class wDemoEffectVoxel : public wDemoEffect {
public:
    wDemoEffectVoxel();
    ~wDemoEffectVoxel() override;
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    std::unique_ptr<wVoxel> voxel;   // its tables are large: kept off the object
    wSurface32Object* mapcoul = nullptr;
    wSurface32Object* maphaut = nullptr;
    wSurface32Object* mapsky = nullptr;
    wNumberObject* hauteur = nullptr;
    wNumberObject* hauteursky = nullptr;
    wNumberObject* posx = nullptr;
    wNumberObject* posy = nullptr;
    wNumberObject* angle = nullptr;
    wNumberObject* fov = nullptr;
    Colorobj* fog = nullptr;
    wWarnOnce tooSmall;   // a destination the landscape cannot draw into
};
