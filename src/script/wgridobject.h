#pragma once
#include "gfx/grid.h"
#include "script/wdemoobject.h"

class wNumberObject;

// A deformation grid as a value: 16-pixel cells over the frame, recomputed every frame by one
// deformation driven by numbers (or by two other grids, for a morph).
class wGridObject : public wDemoParam {
public:
    enum Type : int { kNone = 0, kTwirl = 1, kBoule = 2, kRoto = 3, kWobbler = 4, kSol = 5, kInterf = 6, kMorph = 8 };

    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;
    TypeParam Is() override { return kTypeGrid; }

    wGrid grid;
    int type = kNone;
    wGridObject* g1 = nullptr;
    wGridObject* g2 = nullptr;
    wNumberObject* p0 = nullptr;
    wNumberObject* p1 = nullptr;
    wNumberObject* p2 = nullptr;
    wNumberObject* p3 = nullptr;
    wNumberObject* p4 = nullptr;
};
