#include "gfx/effettortue.h"

#include "gfx/cliping.h"
#include "gfx/wsurface16.h"
#include "utils/ftoi.h"
#include "utils/trace.h"
#include "utils/wbudgets.h"

namespace {
constexpr double kTwoPi = 6.28312;
}  // namespace

void wEffetTortue::Run(wSurface32& _dest, wSurface32& _src, float time, float x, float y, float zoom,
                       int _wnb, float _precfact, float _prec2fact, int rec) {
    dest = &_dest;
    src = &_src;
    wnb = _wnb;
    precfact = _precfact;
    prec2fact = _prec2fact;
    sprites = 0;
    pixels = 0;
    cut = false;
    if (rec > kMaxRec) {
        debug("wEffetTortue::Run : rec limite a", kMaxRec);
        rec = kMaxRec;
    }
    wTortue tort;
    tort.x = x;
    tort.y = y;
    tort.angle = float(-time / 2.0);
    Eff1Recur(tort, rec, float(zoom * 140.0), -time);
    engineWork.sprites += sprites;
    engineWork.pixels += pixels;
    engineWork.turtlesCut += cut;
    if (cut) debug("wEffetTortue::Run : budget atteint, dessin arrete apres", int(sprites));
}

void wEffetTortue::Eff1Recur(wTortue tort, int recniv, float r, float a) {
    // A negative depth is a leaf too: it must not recurse without end.
    if (recniv <= 0) {
        if (sprites >= engineBudgets.turtleSprites || pixels >= engineBudgets.turtleSpritePixels) {
            cut = true;
            return;
        }
        const int x = FtoI(tort.x), y = FtoI(tort.y);
        dest->CopyAdds(*src, x, y);
        sprites++;
        pixels += VisiblePixels(dest->width, dest->height, src->width, src->height, x, y);
        return;
    }
    const float prec = float(double(r) * precfact);
    const float prec2 = float(double(r) * prec2fact);
    // Once the frame's budget is spent the rest of the walk would draw nothing: leave it.
    for (int k = 0; k < wnb && !cut; k++) {
        tort.Av(prec);
        tort.Td(a);
        Eff1Recur(tort, recniv - 1, prec2, -a);
        tort.Tg(float(a * 1.2));
        tort.Re(prec);
        tort.Td(float(kTwoPi / wnb));
    }
}
