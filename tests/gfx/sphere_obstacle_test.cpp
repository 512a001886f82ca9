#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gfx/particules.h"
#include "gfx/sphereobstacle.h"

namespace {
// A particle at pos with every other field set to something recognisable.
ParticulePTR At(const vector& pos, bool alive) {
    ParticulePTR p(pos, vector(0.5f, -1.25f, 2.0f), 0.75f, 3.0f, 9.0f, 0.6f);
    p.acc = vector(0.25f, -9.0f, 1.0f);
    p.vie = alive;
    return p;
}

bool SameParticle(const ParticulePTR& a, const ParticulePTR& b) {
    auto same = [](const vector& u, const vector& v) {
        return std::memcmp(&u, &v, sizeof u) == 0;
    };
    return same(a.pos, b.pos) && same(a.vel, b.vel) && same(a.acc, b.acc) && a.fric == b.fric &&
           a.mas == b.mas && a.DureeCycle == b.DureeCycle && a.elas == b.elas && a.vie == b.vie &&
           a.image == b.image;
}
}  // namespace

// Inside means strictly closer to the centre than the radius; each operation touches only its
// own field, and only inside (the life is set on both sides).
TEST(SphereObstacle, ActsOnParticlesStrictlyInside) {
    const wSphereObstacle sphere(vector(10, 20, 30), 5.0f, vector(2, -4, 8));
    struct Case { vector pos; bool inside; } cases[] = {
        {vector(10, 20, 30), true},       // the centre
        {vector(14.99f, 20, 30), true},
        {vector(13, 24, 30), false},      // 3-4-5: exactly on the surface
        {vector(10, 20, 35), false},
        {vector(10, 15.01f, 30), true},
        {vector(12.9f, 23.9f, 30), true},
        {vector(10, 20, -30), false},
        {vector(NAN, 20, 30), false},
        {vector(INFINITY, 20, 30), false},
    };
    for (const Case& c : cases) {
        for (bool alive : {true, false}) {
            const ParticulePTR before = At(c.pos, alive);
            EXPECT_EQ(sphere.Inside(before), c.inside) << c.pos.x << "," << c.pos.y << "," << c.pos.z;

            ParticulePTR p = before;
            sphere.MultiplyMass(p, 2.5f);
            ParticulePTR want = before;
            if (c.inside) want.mas = 7.5f;
            EXPECT_TRUE(SameParticle(p, want)) << c.pos.x << " mass";

            p = before;
            sphere.Push(p);
            want = before;
            // acc + vector x fric - vel: (0.25 + 1.5 - 0.5, -9 - 3 + 1.25, 1 + 6 - 2)
            if (c.inside) want.acc = vector(1.25f, -10.75f, 5.0f);
            EXPECT_TRUE(SameParticle(p, want)) << c.pos.x << " push";

            p = before;
            sphere.LiveOutside(p);
            want = before;
            want.vie = !c.inside;
            EXPECT_TRUE(SameParticle(p, want)) << c.pos.x << " life";
        }
    }
}

// A sphere of radius 0 or less, or one that is not a number, holds no particle.
TEST(SphereObstacle, EmptySpheresHoldNothing) {
    for (float r : {0.0f, -1.0f, -INFINITY, NAN}) {
        const wSphereObstacle sphere(vector(0, 0, 0), r, vector(1, 1, 1));
        ParticulePTR p = At(vector(0, 0, 0), false);
        EXPECT_FALSE(sphere.Inside(p)) << r;
        sphere.MultiplyMass(p, 0.0f);
        sphere.Push(p);
        sphere.LiveOutside(p);
        EXPECT_EQ(p.mas, 3.0f);
        EXPECT_EQ(p.acc.y, -9.0f);
        EXPECT_TRUE(p.vie);
    }
    // An infinite radius holds every particle at a finite place.
    const wSphereObstacle all(vector(0, 0, 0), INFINITY, vector(0, 0, 0));
    EXPECT_TRUE(all.Inside(At(vector(3e38f, -3e38f, 3e38f), true)));
}
