#include "script/weffecttortue.h"

#include <string>

#include "gfx/effettortue.h"
#include "script/wcounts.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "utils/ftoi.h"
#include "utils/wbudgets.h"

namespace {
// The sprites one frame draws, wnb^rec, counted only up to the first power past manyCounts.sprites.
long long Sprites(int wnb, int rec) {
    if (wnb <= 0) return 0;
    if (wnb == 1) return 1;
    long long n = 1;
    for (int k = 0; k < rec && n <= manyCounts.sprites; k++) n *= wnb;
    return n;
}

// A star of no level is one sprite.
std::string NoLevel(float rec) {
    return "rec=" + NumberText(rec) + ": the star has no level, so it is one sprite, its top-left at (x, y) (a star "
           "has rec 1 or more)";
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
    // With a level or more, no branch draws nothing; with none, the star is one sprite. Numbers
    // that change are said once while the part plays, when they first come to it.
    counted = wnb->Constant() && rec->Constant();
    if (rec->Constant() && FtoI(rec->value) < 1)
        ScriptWarning(NoLevel(rec->value));
    else if (counted)
        if (std::string m = NothingCounted("wnb", wnb->value, "no sprite is drawn"); !m.empty()) ScriptWarning(m);
    tooMany.Keep();
    tooDeep.Keep();
    noSprite.Keep();
    noLevel.Keep();
    initialised = true;
}

void wDemoEffectTortue::Run() {
    const int n = FtoI(wnb->value), r = FtoI(rec->value);
    if (!counted && r < 1 && !rec->Constant()) noLevel.Warn(NoLevel(rec->value));
    if (!counted && r >= 1 && n < 1) noSprite.Warn(NothingCounted("wnb", wnb->value, "no sprite is drawn"));
    // Past ten million sprites a frame the pattern takes seconds to draw: wnb or rec is most
    // likely larger than meant.
    if (const long long sprites = Sprites(n, r); sprites > manyCounts.sprites) {
        const std::string n_ = std::to_string(n), r_ = std::to_string(r);
        tooMany.Warn(SlowFrame({"wnb=" + n_ + " and rec=" + r_, sprites, "sprites", n_ + "^" + r_, manyCounts.sprites,
                                "wnb to the power rec", std::to_string(engineBudgets.turtleSprites), "wnb or rec",
                                true}));
    }
    if (n >= 1 && r > wEffetTortue::kMaxRec)
        tooDeep.Warn("rec=" + std::to_string(r) + " asks for more levels than the pattern goes down: it stops at " +
                     std::to_string(wEffetTortue::kMaxRec) + " and draws its leaves there; lower rec");
    wEffetTortue tortue;
    tortue.Run(dest->surface, src->surface, time->value, x->value, y->value, zoom->value, n, PrecFact->value,
               Prec2Fact->value, r);
}
