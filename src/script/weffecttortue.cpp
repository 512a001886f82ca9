#include "script/weffecttortue.h"

#include <string>

#include "gfx/effettortue.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "utils/ftoi.h"
#include "utils/wbudgets.h"

namespace {
// Past ten million sprites a frame the pattern takes seconds to draw: wnb or rec is most likely
// larger than meant.
const long long kManySprites = 10000000;

// The sprites one frame draws, wnb^rec, counted only up to the first power past kManySprites.
long long Sprites(int wnb, int rec) {
    if (wnb <= 0) return 0;
    if (wnb == 1) return 1;
    long long n = 1;
    for (int k = 0; k < rec && n <= kManySprites; k++) n *= wnb;
    return n;
}
}  // namespace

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
    tooMany.Keep();
    tooDeep.Keep();
    initialised = true;
}

void wDemoEffectTortue::Run() {
    const int n = FtoI(wnb->value), r = FtoI(rec->value);
    if (Sprites(n, r) > kManySprites)
        tooMany.Warn("wnb=" + std::to_string(n) + " and rec=" + std::to_string(r) + " ask for " + std::to_string(n) +
                     "^" + std::to_string(r) + " sprites a frame (wnb to the power rec), more than ten million: a "
                     "frame takes long to draw and stops after " + std::to_string(engineBudgets.turtleSprites) +
                     "; lower wnb or rec");
    if (n >= 1 && r > wEffetTortue::kMaxRec)
        tooDeep.Warn("rec=" + std::to_string(r) + " asks for more levels than the pattern goes down: it stops at " +
                     std::to_string(wEffetTortue::kMaxRec) + " and draws its leaves there; lower rec");
    wEffetTortue tortue;
    tortue.Run(dest->surface, src->surface, time->value, x->value, y->value, zoom->value, n, PrecFact->value,
               Prec2Fact->value, r);
}
