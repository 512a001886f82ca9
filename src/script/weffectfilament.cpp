/*
 * Draws the filament into the destination every frame from the Filament surface. Run takes the
 * overload that also passes barre only when barre was declared.
 */
#include "script/weffectfilament.h"

#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"

void wDemoEffectFilament::Init(wListParam& list) {
    wDemoObject::Init(list);
    barre = list.GetfSurface32("barre");
    Filament = list.GetSurface32("Filament");
    initialised = true;
}

void wDemoEffectFilament::Run() {
    if (barre)
        filament.Run(&dest->surface, &barre->surface, &Filament->surface, time->value);
    else
        filament.Run(&dest->surface, &Filament->surface, time->value);
}
