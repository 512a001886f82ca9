#include "gfx/effettortue.h"

#include <cstdio>

#include "gfx/wsurface16.h"
#include "utils/ftoi.h"
#include "utils/werreur.h"

namespace {
constexpr double kTwoPi = 6.28312;

// wnb^rec, saturated just above limit.
long long Leaves(int wnb, int rec, long long limit) {
    long long n = 1;
    for (int k = 0; k < rec && n <= limit; k++) n *= wnb;
    return n;
}
}  // namespace

void wEffetTortue::Run(wSurface32& _dest, wSurface32& _src, float time, float x, float y, float zoom,
                       int _wnb, float _precfact, float _prec2fact, int rec) {
    dest = &_dest;
    src = &_src;
    wnb = _wnb;
    precfact = _precfact;
    prec2fact = _prec2fact;
    if (rec > 0 && wnb > 0 && (rec > kMaxRec || Leaves(wnb, rec, kMaxSprites) > kMaxSprites)) {
        char text[96];
        std::snprintf(text, sizeof text, "wEffetTortue::Run : rec=%d wnb=%d, trop de sprites", rec, wnb);
        wErreur(text);
    }
    wTortue tort;
    tort.x = x;
    tort.y = y;
    tort.angle = float(-time / 2.0);
    Eff1Recur(tort, rec, float(zoom * 140.0), -time);
}

void wEffetTortue::Eff1Recur(wTortue tort, int recniv, float r, float a) {
    // A negative depth is a leaf too: it must not recurse without end.
    if (recniv <= 0) {
        dest->CopyAdds(*src, FtoI(tort.x), FtoI(tort.y));
        return;
    }
    const float prec = float(double(r) * precfact);
    const float prec2 = float(double(r) * prec2fact);
    for (int k = 0; k < wnb; k++) {
        tort.Av(prec);
        tort.Td(a);
        Eff1Recur(tort, recniv - 1, prec2, -a);
        tort.Tg(float(a * 1.2));
        tort.Re(prec);
        tort.Td(float(kTwoPi / wnb));
    }
}
