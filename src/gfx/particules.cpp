#include "gfx/particules.h"

#include "gfx/wsurface16.h"
#include "math/wrandom.h"
#include "utils/ftoi.h"
#include "utils/newarray.h"
#include "utils/trace.h"
#include "utils/wbudgets.h"
#include "utils/werreur.h"

// Sums and products are worked out in double and rounded once into the float fields, as the
// x87 code that these steps were tuned on did.

void ParticulePTR::Set(const vector& _pos, const vector& _vel, float _fric, float _mas, float _duree, float _elas) {
    pos = _pos;
    vel = _vel;
    acc = vector(0, 0, 0);
    fric = _fric;
    mas = _mas;
    DureeCycle = _duree;
    elas = _elas;
    vie = true;
}

void ParticulePTR::Gravite() { acc.y = float(-(double(9.81f) * mas) * fric); }

void ParticulePTR::Vieillit(float t) {
    if (DureeCycle < t) vie = false;
}

void ParticulePTR::Bouge(float dt) {
    vel = vel + acc * dt;
    pos = pos + vel * dt;
    if (pos.y <= 0) {
        pos.y = 0;
        vel.y = float(-double(vel.y) * elas);
    }
}

namespace {
// v plus a random offset of -127 to 127 steps of 1 / divisor.
float Jitter(float v, double divisor) { return float(double(v) + (wrandom(255) - 127) / divisor); }

// The five draws of a birth, in their fixed order: position x, y, z, then velocity x and z.
void JitterBirth(ParticulePTR& p) {
    p.pos.x = Jitter(p.pos.x, 64.0);
    p.pos.y = Jitter(p.pos.y, 64.0);
    p.pos.z = Jitter(p.pos.z, 64.0);
    p.vel.x = Jitter(p.vel.x, 255.0);
    p.vel.z = Jitter(p.vel.z, 255.0);
}
}  // namespace

void wParticulesFontaine::Init(int _NbParticules, float dureefontaine, vector pos, vector vel, wSurface32* image,
                               float fric, float mas, float elas) {
    Particules.reset();
    share.Give();
    memory.Give();
    NbParticules = 0;
    DureeFontaine = dureefontaine;
    Pos = pos;
    Vel = vel;
    Premier = true;
    if (_NbParticules < 1) {
        debug("Il faut au moins 1 particule");
        return;
    }
    if (_NbParticules > kMaxBytes / static_cast<long long>(sizeof(ParticulePTR)))
        wErreur("wParticulesFontaine::Init", "Trop de particules");
    if (!share.Take(pixelpool::PixelsOfBytes(size_t(_NbParticules) * sizeof(ParticulePTR))))
        OutOfMemory("wParticulesFontaine");
    memory.Take(size_t(_NbParticules) * sizeof(ParticulePTR), "wParticulesFontaine");
    Particules.reset(NewArray<ParticulePTR>(size_t(_NbParticules), "wParticulesFontaine"));
    NbParticules = _NbParticules;
    for (int i = 0; i < NbParticules; i++) {
        ParticulePTR& p = Particules[i];
        p.Set(pos, vel, fric, mas, dureefontaine, elas);
        JitterBirth(p);
        // 127/255 to 254/255 of the given elasticity, never compounded from one particle to
        // the next.
        p.elas = float((wrandom(128) + 127) * double(elas) / 255.0);
        p.fric = fric;
        p.mas = mas;
        p.DureeCycle = dureefontaine;
        p.SetImage(image);
        p.vie = false;   // every particle is born by Run
    }
}

void wParticulesFontaine::Regenere(ParticulePTR* p, float t) {
    p->pos = Pos;
    p->vel = Vel;
    JitterBirth(*p);
    p->DureeCycle = float(double(t) + DureeFontaine);
    p->vie = true;
}

void wParticulesFontaine::Run(wSurface32& dest, vector& pos, float time, int flux, vector& velo) {
    if (Premier) {
        TempsDebut = time;
        TempsPrecedent = 0;
        Premier = false;
    }
    TempsCourant = float(double(time) - TempsDebut);
    const float Factor = float((double(TempsCourant) - TempsPrecedent) * 50.0);
    TempsPrecedent = TempsCourant;
    Vel = velo;
    Pos = pos;

    for (int i = 0; i < NbParticules; i++) {
        ParticulePTR& p = Particules[i];
        if (!p.vie) continue;
        // A particle that dies here is still moved and drawn this frame.
        p.Vieillit(TempsCourant);
        p.Gravite();
        p.Bouge(Factor);
        // Without a sprite the particles still live and draw their random numbers.
        if (p.image) dest.CopyAdds(*p.image, FtoI(p.pos.x), FtoI(p.pos.z));
    }
    engineWork.sprites += NbParticules;

    if (flux <= 0) return;
    // Up to n + 1 births, lowest indices first. A step too large for an int gives INT32_MIN,
    // as the x86 conversion does: no birth at all.
    int n = FtoI(double(flux) * Factor);
    for (int i = 0; i < NbParticules && n >= 0; i++) {
        if (Particules[i].vie) continue;
        Regenere(&Particules[i], TempsCourant);
        n--;
    }
}
