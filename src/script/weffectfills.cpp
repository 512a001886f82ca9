/*
 * Three plain effects. SetColor fills the destination with one colour, Tirelum fades the
 * destination into a trail, and Texte only takes another destination.
 */
#include "script/weffectfills.h"

#include "script/wcolorobj.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "utils/ftoi.h"

void wDemoEffectSetColor::Init(wListParam& list) {
    wDemoObject::Init(list);
    color = list.GetColor("color");
    initialised = true;
}

void wDemoEffectSetColor::Run() { dest->surface.SetColor(color->colour); }

void wDemoEffectTirelum::Init(wListParam& list) {
    wDemoObject::Init(list);
    type = list.GetNumber("type");
    power = list.GetNumber("power");
    initialised = true;
}

void wDemoEffectTirelum::Run() {
    // Only a type of exactly 1 picks TraineeAdds; 0, 2 or 1.5 all take TraineeOr.
    if (type->value == 1.0f)
        dest->surface.TraineeAdds(FtoI(power->value));
    else
        dest->surface.TraineeOr(FtoI(power->value));
}

void wDemoEffectTexte::Init(wListParam& list) {
    wDemoObject::Init(list);
    // This replaces the destination that the base Init set.
    dest = list.GetSurface32("Dest");
    initialised = true;
}
