#include "script/weffectfontaine.h"

#include <string>

#include "script/wcounts.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "utils/ftoi.h"
#include "utils/wwhere.h"

void wDemoEffectParticulesFontaine::Init(wListParam& list) {
    wDemoObject::Init(list);
    image = list.GetfSurface32("image");
    posx = list.GetNumber("posx");
    posy = list.GetNumber("posy");
    posz = list.GetNumber("posz");
    velx = list.GetNumber("velx");
    vely = list.GetNumber("vely");
    velz = list.GetNumber("velz");
    duree = list.GetNumber("duree");
    nbpart = list.GetNumber("nbpart");
    fric = list.GetNumber("fric");
    mas = list.GetNumber("mas");
    Elas = list.GetNumber("Elas");
    flux = list.GetNumber("flux");
    fontaine = std::make_unique<wParticulesFontaine>();
    // The fountain needs these values before the part has ever run them; the order of the runs
    // is the order of their random draws.
    for (wNumberObject* n : {posx, posy, posz, velx, vely, velz, duree, nbpart, fric, mas, Elas}) n->Run();
    const int count = FtoI(nbpart->value);
    if (std::string m = NothingCounted("nbpart", nbpart->value, "no particle is drawn"); !m.empty()) ScriptWarning(m);
    // Every particle of the pool is walked every frame, living or not.
    if (std::string m = SlowFrame({"nbpart=" + std::to_string(count), count, "particles", "", manyCounts.particles,
                                   "the whole pool is walked every frame", "", "nbpart"});
        !m.empty())
        ScriptWarning(m);
    // Without an image the particles still live and draw their random numbers, but nothing is
    // drawn for them.
    fontaine->Init(FtoI(nbpart->value), duree->value, vector(posx->value, posy->value, posz->value),
                   vector(velx->value, vely->value, velz->value), image ? &image->surface : nullptr, fric->value,
                   mas->value, Elas->value);
    initialised = true;
}

void wDemoEffectParticulesFontaine::Run() {
    // The source moves within the frame too: its numbers are brought up to date here, after the
    // part's own refresh.
    for (wNumberObject* n : {velx, vely, velz, posx, posy, posz}) n->Run();
    vector pos(posx->value, posy->value, posz->value);
    vector vel(velx->value, vely->value, velz->value);
    fontaine->Run(dest->surface, pos, time->value, FtoI(flux->value), vel);
}
