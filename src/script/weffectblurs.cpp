/*
 * Two blurs. Blur lays a horizontal blur of a source surface on the destination. RadialBlur smears
 * the destination outward from a point through a weight table that is rebuilt every frame.
 */
#include "script/weffectblurs.h"

#include "gfx/blur.h"
#include <string>

#include "script/wcolorobj.h"
#include "script/wcounts.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wnumbernd.h"
#include "script/wsurfaceobject.h"
#include "utils/ftoi.h"
#include "utils/wwhere.h"

void wDemoEffectBlur::Init(wListParam& list) {
    wDemoObject::Init(list);
    Mvt = list.GetNumber2d("Mvt");
    Etirement = list.GetNumber("Etirement");
    // Only a constant radius can be judged at load. Run repeats the test every frame because a
    // varying radius can fall to 0 or below.
    if (Etirement->Constant() && !(Etirement->value > 0))
        ScriptWarning("Etirement=" + NumberText(Etirement->value) + ": a blur of radius 0 or less draws nothing");
    Source = list.GetSurface32("Source");
    Couleur = list.GetColor("Couleur");
    initialised = true;
}

void wDemoEffectBlur::Run() {
    // The negated comparison also skips a radius that is NaN.
    if (!(Etirement->value > 0)) return;
    dest->surface.blurh(&Source->surface, FtoI(Mvt->x), FtoI(Mvt->y), BlurRadius(Etirement->value), Couleur->colour);
}

void wDemoEffectRadialBlur::Init(wListParam& list) {
    wDemoObject::Init(list);
    Mvtx = list.GetNumber("Mvtx");
    Mvty = list.GetNumber("Mvty");
    Distx = list.GetNumber("Distx");
    Disty = list.GetNumber("Disty");
    Power = list.GetNumber("Power");
    ajout = list.GetNumber("ajout");
    Type = list.GetNumber("Type");
    radial.Init(512, 256);
    initialised = true;
}

void wDemoEffectRadialBlur::Run() {
    // The weights come from five numbers read each frame, so any of them can change while the
    // effect runs.
    radial.CalcPt(Distx->value, Disty->value, Power->value, ajout->value, Type->value);
    dest->surface.radiall(&radial, FtoI(Mvtx->value), FtoI(Mvty->value));
}
