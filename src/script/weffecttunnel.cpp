#include "script/weffecttunnel.h"

#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "utils/ftoi.h"

void wDemoEffectTunnel::Init(wListParam& list) {
    wDemoObject::Init(list);
    Texture = list.GetSurface32("Texture");
    TailleGrid = list.GetNumber("TailleGrid");
    Fov = list.GetNumber("Fov");
    anglex = list.GetNumber("anglex");
    angley = list.GetNumber("angley");
    anglez = list.GetNumber("anglez");
    translationz = list.GetNumber("translationz");
    // The cell size is taken from the number as it stands, without running it: only a constant
    // has its value already. 8 gives 8-pixel cells, anything else 16.
    tunnel.Init(&Texture->surface, FtoI(TailleGrid->value) == 8 ? 8 : 16);
    initialised = true;
}

void wDemoEffectTunnel::Run() {
    tunnel.Run(&dest->surface, float(double(time->value) * 25.0), float(double(Fov->value) / 128.0),
               anglex->value, angley->value, anglez->value, translationz->value);
}
