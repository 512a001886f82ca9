#include "gfx/sphereobstacle.h"

#include <cmath>

// As in the particles' own steps, sums and products are worked out in double and rounded once
// into the float fields.

bool wSphereObstacle::Inside(const ParticulePTR& p) const {
    const double dx = double(p.pos.x) - centre.x, dy = double(p.pos.y) - centre.y, dz = double(p.pos.z) - centre.z;
    // A position that is not a number, or a radius of 0 or less, is never inside.
    return std::sqrt(dx * dx + dy * dy + dz * dz) < double(rayon);
}

void wSphereObstacle::MultiplyMass(ParticulePTR& p, float factor) const {
    if (Inside(p)) p.mas = float(double(p.mas) * factor);
}

void wSphereObstacle::Push(ParticulePTR& p) const {
    if (!Inside(p)) return;
    const double fric = p.fric;
    p.acc = vector(float(double(p.acc.x) + double(force.x) * fric - p.vel.x),
                   float(double(p.acc.y) + double(force.y) * fric - p.vel.y),
                   float(double(p.acc.z) + double(force.z) * fric - p.vel.z));
}

void wSphereObstacle::LiveOutside(ParticulePTR& p) const { p.vie = !Inside(p); }
