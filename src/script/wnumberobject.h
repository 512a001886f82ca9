#pragma once
#include <memory>

#include "script/wdemoobject.h"
#include "script/wnumber.h"

class eventobj;

// The script's animated number: a source asked every frame at the number's time, and an
// optional switch that makes it follow another number once an event has fired.
class wNumberObject : public wDemoParam {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;
    TypeParam Is() override { return kTypeNumber; }
    // True when the number shows the same value every frame: a constant that no event switches.
    bool Constant() const;

    float value = 0.0f;
    std::unique_ptr<wNumber> source;
    eventobj* event = nullptr;
    wNumberObject* num = nullptr;
    bool switched = false;
};
