#include "gfx/effettortue.h"

#include <vector>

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

void wEffetTortue::Leaf(const wTortue& tort) {
    if (sprites >= engineBudgets.turtleSprites || pixels >= engineBudgets.turtleSpritePixels) {
        cut = true;
        return;
    }
    const int x = FtoI(tort.x), y = FtoI(tort.y);
    dest->CopyAdds(*src, x, y);
    sprites++;
    pixels += VisiblePixels(dest->width, dest->height, src->width, src->height, x, y);
}

void wEffetTortue::Eff1Recur(wTortue tort, int recniv, float r, float a) {
    // A negative depth is a leaf too: it must not go down without end.
    if (recniv <= 0) {
        Leaf(tort);
        return;
    }
    // One level of the walk: its own copy of the turtle, the branch it is on, its branch length,
    // the next level's size and its turn. The levels are kept on the heap, where a walk kMaxRec
    // deep takes little room; one frame on the call stack for each would take megabytes in a
    // sanitizer's build.
    struct Level {
        wTortue tort;
        int k;
        float prec, prec2, a;
    };
    static std::vector<Level> levels;
    levels.clear();
    auto Enter = [&](const wTortue& t, float size, float turn) {
        levels.push_back({t, 0, float(double(size) * precfact), float(double(size) * prec2fact), turn});
    };
    // The end of branch k of a level: back along the heading the two turns left, then a turn by a
    // wnb-th of the circle to the next branch.
    auto EndBranch = [&](Level& l) {
        l.tort.Tg(float(l.a * 1.2));
        l.tort.Re(l.prec);
        l.tort.Td(float(kTwoPi / wnb));
        l.k++;
    };
    Enter(tort, r, a);
    while (!levels.empty()) {
        Level& l = levels.back();
        // Once the frame's budget is spent the rest of the walk would draw nothing: leave it.
        if (l.k >= wnb || cut) {
            levels.pop_back();
            if (!levels.empty()) EndBranch(levels.back());
            continue;
        }
        l.tort.Av(l.prec);
        l.tort.Td(l.a);
        if (recniv - int(levels.size()) <= 0) {
            Leaf(l.tort);
            EndBranch(l);
        } else {
            const wTortue t = l.tort;
            Enter(t, l.prec2, -l.a);
        }
    }
}
