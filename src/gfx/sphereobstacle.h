#pragma once
#include "gfx/particules.h"
#include "math/vector.h"

// A sphere that particles can meet: a centre, a radius and a vector that pushes them. Each
// operation acts on a particle by whether its position lies inside the sphere, that is strictly
// closer to the centre than the radius (a particle on the surface is outside).
class wSphereObstacle {
public:
    vector centre{0, 0, 0};
    float rayon = 0;
    vector force{0, 0, 0};   // the sphere's vector

    wSphereObstacle() = default;
    wSphereObstacle(const vector& _centre, float _rayon, const vector& _force)
        : centre(_centre), rayon(_rayon), force(_force) {}

    bool Inside(const ParticulePTR& p) const;
    // Inside: the particle's mass times factor.
    void MultiplyMass(ParticulePTR& p, float factor) const;
    // Inside: acc = acc + force x fric - vel, with the particle's own fric.
    void Push(ParticulePTR& p) const;
    // The particle dies inside and lives outside.
    void LiveOutside(ParticulePTR& p) const;
};
