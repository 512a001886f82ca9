#pragma once
#include "script/wdemoobject.h"

class Colorobj;
class wNumberObject;

// "setcolor": fills the destination with one colour every frame.
class wDemoEffectSetColor : public wDemoEffect {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    Colorobj* color = nullptr;
};

// "tirelum": fades the destination toward black every frame, leaving trails (type 1 exactly:
// the additive trail; any other type: the OR trail).
class wDemoEffectTirelum : public wDemoEffect {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    wNumberObject* type = nullptr;
    wNumberObject* power = nullptr;
};

// "Texte": takes its destination from "Dest" and draws nothing.
class wDemoEffectTexte : public wDemoEffect {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override {}
};
