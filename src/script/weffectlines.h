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
    // The discs of one frame cover at most this many pixels of the destination (their clipped
    // squares, 64 full frames): past it the frame's design stops there, as a count or a radius
    // animated to absurd values would otherwise freeze the demo for seconds a frame.
    static constexpr double kMaxCoverPerFrame = 64.0 * 512 * 256;

    wNumberObject* Dir = nullptr;
    wNumberObject* X = nullptr;
    wNumberObject* Y = nullptr;
    wNumberObject* nb = nullptr;
    wNumberObject* Taille = nullptr;
    wNumberObject* Rayon = nullptr;
    Colorobj* color = nullptr;
};
