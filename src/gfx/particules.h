#pragma once
#include <memory>

#include "gfx/pixelpool.h"
#include "utils/wmemory.h"
#include "math/vector.h"

class wSurface32;

// One particle of a fountain: it falls along y, bounces on the floor y = 0 and dies at
// DureeCycle on its fountain's clock.
class ParticulePTR {
public:
    vector pos{0, 0, 0};
    vector vel{0, 0, 0};
    vector acc{0, 0, 0};   // x and z stay 0; y is set by Gravite
    float fric = 0;        // factor of the gravity
    float mas = 0;         // mass, factor of the gravity
    float DureeCycle = 0;  // clock time at which the particle dies
    float elas = 0;        // share of the vertical speed kept by a bounce
    bool vie = false;
    wSurface32* image = nullptr;   // drawn for the particle; not owned

    ParticulePTR() = default;
    ParticulePTR(const vector& _pos, const vector& _vel, float _fric, float _mas, float _duree, float _elas) {
        Set(_pos, _vel, _fric, _mas, _duree, _elas);
    }

    // Position, velocity and constants; no acceleration; alive.
    void Set(const vector& _pos, const vector& _vel, float _fric, float _mas, float _duree, float _elas);
    void SetImage(wSurface32* _image) { image = _image; }

    void Gravite();           // acc.y = -(9.81 * mas) * fric
    void Vieillit(float t);   // dies once DureeCycle < t
    void Bouge(float dt);     // one step of dt, then the bounce on y = 0
};

// A fountain of particles born at a source with jittered positions and velocities; every live
// particle is added into the destination as a sprite at (x, z).
class wParticulesFontaine {
public:
    std::unique_ptr<ParticulePTR[]> Particules;
    int NbParticules = 0;
    vector Pos{0, 0, 0};   // source position, refreshed by every Run
    vector Vel{0, 0, 0};   // source velocity, refreshed by every Run
    float TempsDebut = 0;
    float TempsCourant = 0;
    float DureeFontaine = 0;
    float TempsPrecedent = 0;
    bool Premier = true;

    // The largest pool Init accepts, in bytes; more is fatal.
    static constexpr long long kMaxBytes = 1LL << 28;

    // A pool of NbParticules dead particles, jittered from pos and vel (six draws of the random
    // sequence each). Fewer than one particle gives an empty fountain that draws nothing.
    void Init(int NbParticules, float dureefontaine, vector pos, vector vel, wSurface32* image, float fric,
              float mas, float elas);
    // One frame at time: moves, ages and draws the live particles, then brings back up to
    // trunc(flux * step) + 1 dead ones at the source (pos, velo).
    void Run(wSurface32& dest, vector& pos, float time, int flux, vector& velo);
    // Rebirth of p at the source at clock time t (five draws of the random sequence).
    void Regenere(ParticulePTR* p, float t);

private:
    pixelpool::Share share;   // what Particules takes from a fuzzer's or a test's budget
    wMemoryShare memory;      // and of the machine's memory
};
