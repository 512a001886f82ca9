#include "script/weffecttortue.h"

#include "gfx/effettortue.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "utils/ftoi.h"

void wDemoEffectTortue::Init(wListParam& list) {
    wDemoObject::Init(list);
    x = list.GetNumber("x");
    y = list.GetNumber("y");
    zoom = list.GetNumber("zoom");
    wnb = list.GetNumber("wnb");
    PrecFact = list.GetNumber("PrecFact");
    Prec2Fact = list.GetNumber("Prec2Fact");
    rec = list.GetNumber("rec");
    src = list.GetSurface32("src");
    initialised = true;
}

void wDemoEffectTortue::Run() {
    wEffetTortue tortue;
    tortue.Run(dest->surface, src->surface, time->value, x->value, y->value, zoom->value, FtoI(wnb->value),
               PrecFact->value, Prec2Fact->value, FtoI(rec->value));
}
