/*
 * Maps a texture onto the destination through a grid. EffetGrille uses a grid value from the
 * script. GrSpe builds its grid every frame by morphing between two rotozooms driven by the
 * object's time.
 */
#include "script/weffectgrids.h"

#include <cmath>

#include "script/wgridobject.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"

void wDemoEffectGrille::Init(wListParam& list) {
    wDemoObject::Init(list);
    Texture = list.GetSurface32("Texture");
    Grille = list.GetGrid("Grille");
    initialised = true;
}

void wDemoEffectGrille::Run() { dest->surface.Poser(Texture->surface, &Grille->grid); }

void wDemoEffectGrilleSpeciale::Init(wListParam& list) {
    wDemoObject::Init(list);
    Texture = list.GetSurface32("Texture");
    grid1.Init(16);
    grid2.Init(16);
    grid3.Init(16);
    initialised = true;
}

void wDemoEffectGrilleSpeciale::Run() {
    const double t = time->value;
    // At t=0, grid1 has angle 0 and zoom 1+sin(1)/2, about 1.42. grid2 has angle -5 and zoom 0.75.
    // The morph factor is 0.
    grid1.Rotozoom(float(5.0 * t + 3.0 * std::sin(1.5 * t)), float(1.0 + std::sin(5.0 * t + 1.0) / 2.0), 0, 0);
    grid2.Rotozoom(float(5.0 * t - 5.0 * std::cos(t)), float(0.75 + std::sin(3.0 * t) / 3.0), 0, 0);
    grid3.Morph2(&grid2, &grid1, float(10.0 * std::sin(t)));
    dest->surface.Poser(Texture->surface, &grid3);
}
