#pragma once
#include <string>

#include "script/wdemoobject.h"

// A value text kept as it stands, for the settings of the 3D rendering objects.
class stringobj : public wDemoParam {
public:
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override {}
    TypeParam Is() override { return kTypeString; }

    std::string text;
};
