#pragma once
#include "script/wdemoobject.h"

// An event as a value: numbers switch on it. Written like the events of the object lines.
class eventobj : public wDemoParam {
public:
    ~eventobj() override;
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override {}
    TypeParam Is() override { return kTypeEvent; }

    wDemoEvent* event = nullptr;   // owned
};
