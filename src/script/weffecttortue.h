#pragma once
#include "script/wdemoobject.h"
#include "utils/wwhere.h"

class wNumberObject;
class wSurface32Object;

// "Tortue": a recursive star of sprites that turns with the time; the turtle is made afresh
// every frame.
class wDemoEffectTortue : public wDemoEffect {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    wNumberObject* x = nullptr;
    wNumberObject* y = nullptr;
    wNumberObject* zoom = nullptr;
    wNumberObject* wnb = nullptr;
    wNumberObject* PrecFact = nullptr;
    wNumberObject* Prec2Fact = nullptr;
    wNumberObject* rec = nullptr;
    wSurface32Object* src = nullptr;
    wWarnOnce tooMany;   // wnb^rec sprites past what a frame draws in time
    wWarnOnce tooDeep;   // rec past the levels the walk goes down
    wWarnOnce noSprite;  // a wnb formula below 1 with a level or more: nothing is drawn
    wWarnOnce noLevel;   // a rec formula below 1: one sprite, no star
    bool counted = false;   // wnb and rec constant: what they draw was said at the load
};
