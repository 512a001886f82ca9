#pragma once
#include "script/wdemoobject.h"
#include "utils/wwhere.h"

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

    // A frame's design stops, traced, at the first of two budgets: engineBudgets.designRows rows
    // (a count animated to 1e30 would never end) or discs covering
    // engineBudgets.designCoverPerFrame pixels of the destination, counted as their squares
    // clipped to it (a count or a radius animated to absurd values would freeze the demo). The
    // engine's budgets (kEngineBudgets) sit far above what a design shows.

    // What the last Run did: the rows of the design it drew, the pixels its discs covered, and
    // the rows of those discs that the drawing walked.
    int rowsDrawn = 0;
    double cover = 0.0;
    long long discRows = 0;
    wWarnOnce tooMany;   // more rows a frame than a frame draws in time

    wNumberObject* Dir = nullptr;
    wNumberObject* X = nullptr;
    wNumberObject* Y = nullptr;
    wNumberObject* nb = nullptr;
    wNumberObject* Taille = nullptr;
    wNumberObject* Rayon = nullptr;
    Colorobj* color = nullptr;
};
