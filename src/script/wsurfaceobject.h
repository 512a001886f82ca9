#pragma once
#include "gfx/surface8.h"
#include "gfx/wsurface16.h"
#include "script/wdemoobject.h"

// A 32-bit surface as a value: a new image of a size, an image file, or a window onto another
// surface object rebuilt every frame; optionally cleared to zero every frame.
class wSurface32Object : public wDemoParam {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;
    TypeParam Is() override { return kTypeSurface32; }

    wSurface32 surface;
    bool setcolor = false;
    bool window = false;
    wNumberObject* x1 = nullptr;
    wNumberObject* y1 = nullptr;
    wNumberObject* x2 = nullptr;
    wNumberObject* y2 = nullptr;
    wSurface32Object* mere = nullptr;

private:
    void UpdateWindow();
};

// An 8-bit surface as a value: a new map of a size or an image file's grey levels.
class wSurface8Object : public wDemoParam {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override {}
    TypeParam Is() override { return kTypeSurface8; }

    wSurface8 surface;
};
