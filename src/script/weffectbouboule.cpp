#include "script/weffectbouboule.h"

#include "script/wcolorobj.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "utils/ftoi.h"

void wDemoEffectBouboule::Init(wListParam& list) {
    wDemoObject::Init(list);
    src = list.GetSurface8("src");
    x = list.GetfNumber("x");
    y = list.GetfNumber("y");
    r = list.GetNumber("r");
    r->Run();
    c1 = list.GetColor("c1");
    c2 = list.GetColor("c2");
    nbboule = list.GetNumber("nbboule");
    nbboule->Run();
    balls.Init(FtoI(nbboule->value), FtoI(r->value));
    initialised = true;
}

void wDemoEffectBouboule::Run() {
    balls.Run(dest->surface, src->surface, time->value, x ? FtoI(x->value) : 0, y ? FtoI(y->value) : 0, c1->colour,
              c2->colour);
}
