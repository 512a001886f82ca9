#pragma once
#include "script/wdemoobject.h"

class Colorobj;
class wNumberObject;

// "Line": a line, a blended line, a frame, a filled or an additive rectangle, by Mode.
class wDemoEffectLine : public wDemoEffect {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    wNumberObject* Mode = nullptr;
    wNumberObject* X1 = nullptr;
    wNumberObject* Y1 = nullptr;
    wNumberObject* X2 = nullptr;
    wNumberObject* Y2 = nullptr;
    Colorobj* Color = nullptr;
};

// "designa": nb rows (Dir 0) or columns of additive discs whose count breathes with time.
class wDemoEffectDesign1 : public wDemoEffect {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    // Rows beyond this many are never drawn: an endless count would otherwise never end.
    static constexpr int kMaxRows = 1 << 16;

    wNumberObject* Dir = nullptr;
    wNumberObject* X = nullptr;
    wNumberObject* Y = nullptr;
    wNumberObject* nb = nullptr;
    wNumberObject* Taille = nullptr;
    wNumberObject* Rayon = nullptr;
    Colorobj* color = nullptr;
};
