#include "script/wnumbernd.h"

void wNumber2dObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    initialised = true;
}

void wNumber3dObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    initialised = true;
}
