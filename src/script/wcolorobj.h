#pragma once
#include "gfx/wpixel16.h"
#include "script/wdemoobject.h"

// A colour as a value, written "rgb(R;G;B)": each component keeps the low eight bits of its
// integer, the alpha byte stays 0.
class Colorobj : public wDemoParam {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override {}
    TypeParam Is() override { return kTypeColor; }

    wPixel32 colour{0, 0, 0, 0};
};
