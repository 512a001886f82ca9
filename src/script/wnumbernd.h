#pragma once
#include "script/wdemoobject.h"

// Numbers of two and three components, constants written "X;Y" and "X;Y;Z" (each a decimal
// number, signed or not). Any other value text, and no value text at all, leaves every component
// at 0, which places a blur's source at its nominal position; only a text that is not of the form
// is reported, on one line of standard error.
class wNumber2dObject : public wDemoParam {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override {}
    TypeParam Is() override { return kTypeNumber2d; }

    float x = 0.0f;
    float y = 0.0f;
};

class wNumber3dObject : public wDemoParam {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override {}
    TypeParam Is() override { return kTypeNumber3d; }

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
