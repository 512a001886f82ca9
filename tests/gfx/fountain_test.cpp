/*
 * Checks wParticulesFontaine's pool of particles and the ParticulePTR motion it steps. Init fills
 * the pool with dead particles, each jittered by six draws from the one global CRand sequence.
 * Each Run converts elapsed time into a step, moves and draws the living particles onto the
 * destination, then gives birth to new ones at the source. Every birth takes five more draws.
 * Because all fountains share that sequence, the tests reset it with CRandReset and predict values
 * with NthDraw. The order in which pools are initialised and run therefore decides every jitter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "fx_fixtures.h"
#include "gfx/particules.h"
#include "gfx/surface_checksum.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/shots.h"
#include "support/surfaces.h"
#include "utils/crand.h"

namespace {
// Used to clear a frame between runs.
const wPixel32 kBlack = wRGB(0, 0, 0, 0);

// The value of the draw number k (0-based) of a fresh sequence.
int NthDraw(int k) {
    // Resets the shared sequence, which throws away any sequence in progress. That is why the
    // tests call CRand() for `next` before they call NthDraw.
    CRandReset();
    for (int i = 0; i < k; i++) CRand();
    return CRand();
}

// v jittered by the draw `draw` of the sequence, as a birth does it.
float Jittered(float v, int draw, double divisor) { return float(double(v) + (((draw * 255) >> 15) - 127) / divisor); }
}  // namespace

// Particle i takes draws 6i..6i+5 for position x, y, z, velocity x, velocity z and elasticity.
// Jittered maps a draw through ((draw * 255) >> 15) - 127 before dividing. Draw 0 gives -127 / 64,
// about -1.98 on a position, and -127 / 255, about -0.5 on a speed.
TEST(Fountain, InitJittersEveryParticleWithSixDrawsAndLeavesThemDead) {
    wSurface32 dot = fx::WarmGlowSprite(8);
    wParticulesFontaine f;
    CRandReset();
    f.Init(3, 2.5f, vector(100, 10, 50), vector(1, 2, 3), &dot, 0.5f, 2.0f, 0.8f);
    // Taken before any NthDraw call resets the sequence.
    const int next = CRand();

    ASSERT_EQ(f.NbParticules, 3);
    EXPECT_TRUE(f.Premier);
    for (int i = 0; i < 3; i++) {
        const ParticulePTR& p = f.Particules[i];
        const int k = 6 * i;
        EXPECT_EQ(p.pos.x, Jittered(100, NthDraw(k + 0), 64.0)) << i;
        EXPECT_EQ(p.pos.y, Jittered(10, NthDraw(k + 1), 64.0)) << i;
        EXPECT_EQ(p.pos.z, Jittered(50, NthDraw(k + 2), 64.0)) << i;
        EXPECT_EQ(p.vel.x, Jittered(1, NthDraw(k + 3), 255.0)) << i;
        EXPECT_EQ(p.vel.y, 2.0f) << i;   // the vertical speed is never jittered
        EXPECT_EQ(p.vel.z, Jittered(3, NthDraw(k + 4), 255.0)) << i;
        // Elasticity from the given value each time, not from the previous particle's.
        EXPECT_EQ(p.elas, float(((NthDraw(k + 5) * 128 >> 15) + 127) * double(0.8f) / 255.0)) << i;
        EXPECT_EQ(p.fric, 0.5f);
        EXPECT_EQ(p.mas, 2.0f);
        EXPECT_EQ(p.DureeCycle, 2.5f);
        EXPECT_EQ(p.image, &dot);
        EXPECT_FALSE(p.vie);
    }
    // 3 particles times 6 draws: Init uses exactly draws 0..17.
    EXPECT_EQ(next, NthDraw(18));
}

// The first Run only records the start time. It makes no movement step and draws before any birth,
// so the surface stays black. Even with flux 1000, only particle 0 is born.
TEST(Fountain, FirstRunHasNoStepAndBringsOnlyParticleZero) {
    wSurface32 dot = fx::WarmGlowSprite(8), dest = Black(64, 64);
    wParticulesFontaine f;
    CRandReset();
    f.Init(5, 1.0f, vector(0, 0, 0), vector(0, 0, 0), &dot, 1, 1, 1);
    vector pos(20, 30, 40), vel(0.5f, 1, -0.5f);
    f.Run(dest, pos, 7.0f, 1000, vel);
    const int next = CRand();

    // The clock runs from TempsDebut, so it reads 0 on the call that sets TempsDebut.
    EXPECT_EQ(f.TempsDebut, 7.0f);
    EXPECT_EQ(f.TempsCourant, 0.0f);
    EXPECT_EQ(SurfaceChecksum(dest), SurfaceChecksum(Black(64, 64)));   // born after the draw
    EXPECT_TRUE(f.Particules[0].vie);
    for (int i = 1; i < 5; i++) EXPECT_FALSE(f.Particules[i].vie) << i;
    const ParticulePTR& p = f.Particules[0];
    // After Init's 30 draws (5 particles times 6), the birth takes draws 30..34: position x, y, z
    // and velocity x, z. There is no elasticity draw, so the next value is draw 35.
    EXPECT_EQ(p.pos.x, Jittered(20, NthDraw(30), 64.0));
    EXPECT_EQ(p.pos.y, Jittered(30, NthDraw(31), 64.0));
    EXPECT_EQ(p.pos.z, Jittered(40, NthDraw(32), 64.0));
    EXPECT_EQ(p.vel.x, Jittered(0.5f, NthDraw(33), 255.0));
    EXPECT_EQ(p.vel.y, 1.0f);
    EXPECT_EQ(p.vel.z, Jittered(-0.5f, NthDraw(34), 255.0));
    EXPECT_EQ(p.DureeCycle, 1.0f);
    EXPECT_EQ(next, NthDraw(6 * 5 + 5));
}

TEST(Fountain, BirthsPerFrameFollowFluxTimesStep) {
    struct Case {
        int flux;
        float dt;   // exact in binary, so the step is exact
        // The step is the elapsed time times 50. For example, flux 2 with dt 0.0625 gives 2 *
        // 3.125 = 6.25, so trunc gives 6 and 7 are born. Flux 100 would give 5001 but stops at the
        // 8 dead particles. A flux of 0 or less gives none, not the +1.
        int born;   // trunc(flux * dt * 50) + 1, at most the dead ones
    } cases[] = {{1, 0.0625f, 4}, {2, 0.0625f, 7}, {1, 0.0078125f, 1}, {100, 1.0f, 8}, {0, 1.0f, 0}, {-3, 1.0f, 0}};
    for (const Case& c : cases) {
        wSurface32 dest = Black(16, 16);
        wParticulesFontaine f;
        f.Init(8, 100.0f, vector(0, 5, 0), vector(0, 0, 0), nullptr, 0, 0, 1);
        vector pos(0, 5, 0), vel(0, 0, 0);
        // With flux 0, this start-of-clock frame gives no birth, so afterwards only the second
        // frame's births are alive.
        f.Run(dest, pos, 0.0f, 0, vel);   // no birth on the first frame with flux 0
        f.Run(dest, pos, c.dt, c.flux, vel);
        int alive = 0;
        for (int i = 0; i < 8; i++) alive += f.Particules[i].vie;
        EXPECT_EQ(alive, c.born) << c.flux << " " << c.dt;
        // Births take the lowest-indexed dead particles.
        for (int i = 0; i < alive; i++) EXPECT_TRUE(f.Particules[i].vie) << "lowest indices first";
    }
}

TEST(Fountain, WithoutFluxNothingIsBornDrawnOrDrawnFromTheSequence) {
    wSurface32 dot = fx::WarmGlowSprite(4);
    for (int flux : {0, -1, INT_MIN}) {
        wSurface32 dest = Black(32, 32);
        wParticulesFontaine f;
        CRandReset();
        f.Init(4, 1.0f, vector(10, 10, 10), vector(0, 0, 0), &dot, 1, 1, 1);
        vector pos(10, 10, 10), vel(0, 0, 0);
        for (int frame = 0; frame < 20; frame++) f.Run(dest, pos, frame * 0.02f, flux, vel);
        const int next = CRand();
        // Only Init's 4 times 6 draws were used, so no Run took any draw for a flux of 0 or less.
        EXPECT_EQ(next, NthDraw(6 * 4)) << flux;
        for (int i = 0; i < 4; i++) EXPECT_FALSE(f.Particules[i].vie);
        EXPECT_EQ(SurfaceChecksum(dest), SurfaceChecksum(Black(32, 32))) << flux;
    }
}

TEST(Fountain, ParticleDiesAfterItsLifetimeAndIsDrawnOnceMore) {
    // Jittered speeds of up to 0.5 pixel per step carry it at most 31 pixels from the source.
    wSurface32 dot = fx::WarmGlowSprite(4), dest = Black(128, 128);
    const uint64_t black = SurfaceChecksum(dest);
    wParticulesFontaine f;
    f.Init(1, 1.0f, vector(64, 5, 64), vector(0, 0, 0), &dot, 0, 0, 1);
    vector pos(64, 5, 64), vel(0, 0, 0);
    struct Frame {
        float time;
        bool drawn, aliveAfter;
    } frames[] = {
        {3.0f, false, true},     // born at clock 0, dies once the clock passes 1
        {3.5f, true, true},
        {4.0f, true, true},      // clock 1 is not past 1
        {4.25f, true, false},    // dies, still moved and drawn
        {4.5f, false, false},
    };
    for (const Frame& fr : frames) {
        dest.SetColor(kBlack);
        // Flux 1 only on the first frame, so the one particle is never reborn.
        f.Run(dest, pos, fr.time, fr.time == 3.0f ? 1 : 0, vel);
        EXPECT_EQ(SurfaceChecksum(dest) != black, fr.drawn) << fr.time;
        EXPECT_EQ(f.Particules[0].vie, fr.aliveAfter) << fr.time;
    }
}

// Bouge adds acc * dt to the velocity first, then moves by the new velocity times dt. If y ends at
// or below 0, y becomes 0 and vy becomes -vy * elas. In the second case, y = 1 + (-4) = -3, so y
// is put to 0 and vy to 4 * 0.5 = 2.
TEST(Fountain, MovementStepsVelocityThenPositionAndBouncesOnTheFloor) {
    struct Case {
        float y, vy, accy, dt, elas;
        float wantY, wantVy;
    } cases[] = {
        {5, -4, 0, 1, 0.5f, 1, -4},      // above the floor: no bounce
        {1, -4, 0, 1, 0.5f, 0, 2},       // through the floor to -3: put on it, speed reversed and damped
        {4, -4, 0, 1, 0.5f, 0, 2},       // exactly on the floor bounces too
        {10, 0, -2, 1, 1, 8, -2},        // the new velocity moves the position
        {10, 0, -2, 0.5f, 1, 9.5f, -1},  // the step scales both
        {0, 0, 0, 0, 0.25f, 0, -0.0f},   // resting on the floor keeps bouncing in place
    };
    for (const Case& c : cases) {
        ParticulePTR p(vector(3, c.y, 7), vector(1, c.vy, -1), 0, 0, 1, c.elas);
        p.acc.y = c.accy;
        p.Bouge(c.dt);
        EXPECT_EQ(p.pos.y, c.wantY) << c.y << " " << c.vy;
        EXPECT_EQ(p.vel.y, c.wantVy) << c.y << " " << c.vy;
        // x and z move by their speeds of 1 and -1 times dt, so they have no acceleration of their
        // own here.
        EXPECT_EQ(p.pos.x, 3 + c.dt);
        EXPECT_EQ(p.pos.z, 7 - c.dt);
    }
    ParticulePTR g(vector(0, 0, 0), vector(0, 0, 0), 0.5f, 2.0f, 1, 1);
    g.Gravite();
    // Gravite gives -9.81 on y even with mass 2 and friction 0.5.
    EXPECT_EQ(g.acc.y, -9.81f);
    EXPECT_EQ(g.acc.x, 0.0f);
    EXPECT_EQ(g.acc.z, 0.0f);
}

// With zero mass or zero friction, the velocity must never change, so each Run adds exactly step *
// velocity. The vertical speed of 0.5 carries the particle up from y = 1, away from the floor
// bounce.
TEST(Fountain, WithoutMassOrFrictionParticlesMoveInStraightLines) {
    // The births draw from the one sequence: from its start, whatever ran before in this process.
    CRandReset();
    for (auto fm : {std::make_pair(0.0f, 1.0f), std::make_pair(1.0f, 0.0f)}) {
        wSurface32 dest = Black(8, 8);
        wParticulesFontaine f;
        f.Init(1, 100.0f, vector(0, 1, 0), vector(0, 0, 0), nullptr, fm.first, fm.second, 1);
        vector pos(0, 1, 0), vel(0.25f, 0.5f, -0.125f);
        f.Run(dest, pos, 0, 1, vel);
        const ParticulePTR start = f.Particules[0];
        for (int k = 1; k <= 8; k++) {
            // 0.03125 * 50 = 1.5625, exact in binary, so the positions can be checked against k
            // times that step.
            f.Run(dest, pos, k * 0.03125f, 0, vel);   // a step of exactly 1.5625
            const ParticulePTR& p = f.Particules[0];
            EXPECT_EQ(p.vel.y, start.vel.y);
            EXPECT_FLOAT_EQ(p.pos.x, start.pos.x + k * 1.5625f * start.vel.x);
            EXPECT_FLOAT_EQ(p.pos.y, start.pos.y + k * 1.5625f * start.vel.y);
            EXPECT_FLOAT_EQ(p.pos.z, start.pos.z + k * 1.5625f * start.vel.z);
        }
    }
}

TEST(Fountain, EmptyPoolsDrawNothingAndDrawNoRandomNumbers) {
    wSurface32 dot = fx::WarmGlowSprite(4);
    for (int count : {0, -1, INT_MIN}) {
        wSurface32 dest = Black(16, 16);
        wParticulesFontaine f;
        CRandReset();
        f.Init(count, 1.0f, vector(4, 4, 4), vector(0, 0, 0), &dot, 1, 1, 1);
        // A count of zero or less leaves an empty pool with no array.
        EXPECT_EQ(f.NbParticules, 0);
        EXPECT_EQ(f.Particules, nullptr);
        vector pos(4, 4, 4), vel(0, 0, 0);
        for (int k = 0; k < 5; k++) f.Run(dest, pos, k * 0.1f, 50, vel);
        const int next = CRand();
        // Draw 0 still comes next, so neither Init nor five Runs with flux 50 took a draw.
        EXPECT_EQ(next, NthDraw(0)) << count;
        EXPECT_EQ(SurfaceChecksum(dest), SurfaceChecksum(Black(16, 16))) << count;
    }
    wSurface32 dest = Black(16, 16);   // Run before any Init
    wParticulesFontaine fresh;
    vector pos(4, 4, 4), vel(0, 0, 0);
    fresh.Run(dest, pos, 1.0f, 10, vel);
    EXPECT_EQ(SurfaceChecksum(dest), SurfaceChecksum(Black(16, 16)));
}

TEST(Fountain, ASecondInitReplacesThePool) {
    wParticulesFontaine f;
    f.Init(50, 1.0f, vector(0, 0, 0), vector(0, 0, 0), nullptr, 1, 1, 1);
    // The second Init must replace the 50-particle pool and its count.
    f.Init(3, 1.0f, vector(0, 0, 0), vector(0, 0, 0), nullptr, 1, 1, 1);
    EXPECT_EQ(f.NbParticules, 3);
    f.Init(0, 1.0f, vector(0, 0, 0), vector(0, 0, 0), nullptr, 1, 1, 1);
    EXPECT_EQ(f.NbParticules, 0);
    EXPECT_EQ(f.Particules, nullptr);
}

TEST(Fountain, TooLargeAPoolIsFatal) {
    // While guard lives, the fatal report reaches this test as a FatalError carrying its text and
    // caption.
    CatchFatal guard;
    wParticulesFontaine f;
    try {
        f.Init(INT_MAX, 1.0f, vector(0, 0, 0), vector(0, 0, 0), nullptr, 1, 1, 1);
        FAIL() << "no fatal error";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "wParticulesFontaine::Init");
        EXPECT_EQ(e.caption, "Trop de particules");
    }
}

// The sprite only affects drawing. Positions, speeds, life flags and the next draw must be the
// same with or without it, and without it the destination stays black.
TEST(Fountain, WithoutASpriteTheSimulationStillRuns) {
    wSurface32 dot = fx::WarmGlowSprite(4);
    auto simulate = [](wSurface32* image, wSurface32& dest) {
        CRandReset();
        wParticulesFontaine f;
        f.Init(30, 0.5f, vector(16, 20, 4), vector(0, 1, 0.5f), image, 1, 0.1f, 0.7f);
        vector pos(16, 20, 4), vel(0, 1, 0.5f);
        for (int k = 0; k < 40; k++) f.Run(dest, pos, k * 0.02f, 30, vel);
        std::vector<float> state;
        for (int i = 0; i < 30; i++) {
            const ParticulePTR& p = f.Particules[i];
            state.insert(state.end(), {p.pos.x, p.pos.y, p.pos.z, p.vel.x, p.vel.y, p.vel.z, float(p.vie)});
        }
        state.push_back(float(CRand()));
        return state;
    };
    wSurface32 drawn = Black(32, 32), undrawn = Black(32, 32);
    EXPECT_EQ(simulate(&dot, drawn), simulate(nullptr, undrawn));
    EXPECT_NE(SurfaceChecksum(drawn), SurfaceChecksum(Black(32, 32)));
    EXPECT_EQ(SurfaceChecksum(undrawn), SurfaceChecksum(Black(32, 32)));
}

TEST(Fountain, FarAwayOrNotANumberStaysOffTheSurface) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        vector pos, vel;
        float t0, fric;
        bool drawn;
    } cases[] = {
        {vector(1e30f, 0, -1e30f), vector(0, 0, 0), 0, 1, false},
        {vector(-3e9f, 5, 3e9f), vector(0, 0, 0), 0, 1, false},
        {vector(4, 4, 4), vector(1e38f, 1e38f, 1e38f), 0, 1, false},   // overflows to infinity
        {vector(nan, nan, nan), vector(0, 0, 0), 0, 1, false},
        {vector(4, 4, 4), vector(nan, 0, nan), 0, 1, false},
        {vector(4, 4, 4), vector(0, 0, 0), 0, nan, true},     // only y goes wrong, and y is not drawn
        {vector(4, 4, 4), vector(0, 0, 0), nan, 1, false},    // a clock that never starts: no birth
        {vector(4, 4, 4), vector(0, 0, 0), inf, 1, false},
    };
    // Positions too far away, or values that overflow to infinity or become NaN, must leave the
    // surface black. A NaN friction still draws, because per its comment only y is spoiled and y
    // is not drawn. A start time of NaN or infinity means no particle is ever born.
    wSurface32 dot = fx::WarmGlowSprite(8);
    for (const Case& c : cases) {
        wSurface32 dest = Black(16, 16);
        wParticulesFontaine f;
        f.Init(20, 10.0f, c.pos, c.vel, &dot, c.fric, 1, 1);
        vector pos = c.pos, vel = c.vel;
        for (int k = 0; k < 30; k++) f.Run(dest, pos, c.t0 + k * 0.02f, 5, vel);
        EXPECT_EQ(SurfaceChecksum(dest) != SurfaceChecksum(Black(16, 16)), c.drawn)
            << c.pos.x << " " << c.vel.x << " " << c.t0 << " " << c.fric;
    }
}

namespace {
struct TwoFountains {
    wSurface32 dot = fx::WarmGlowSprite(8), dest = Black(128, 128);
    wParticulesFontaine a, b;
    std::vector<float> elasticities;

    // Initialised in the given order; always run a then b.
    explicit TwoFountains(bool swapped) {
        CRandReset();
        auto initA = [&] { a.Init(40, 1.0f, vector(30, 10, 20), vector(0.2f, 1, 0.6f), &dot, 1, 0.1f, 0.8f); };
        auto initB = [&] { b.Init(40, 1.0f, vector(90, 10, 20), vector(-0.2f, 1, 0.6f), &dot, 1, 0.1f, 0.8f); };
        if (swapped) {
            initB();
            initA();
        } else {
            initA();
            initB();
        }
        for (int i = 0; i < 40; i++) elasticities.push_back(a.Particules[i].elas);
        vector pa(30, 10, 20), va(0.2f, 1, 0.6f), pb(90, 10, 20), vb(-0.2f, 1, 0.6f);
        // The two fountains run in turn, each birth taking draws after the other fountain's, so
        // the picture depends on this interleaving as well as on the Init order.
        for (int k = 0; k < 60; k++) {
            a.Run(dest, pa, k * 0.02f, 2, va);
            b.Run(dest, pb, k * 0.02f, 2, vb);
        }
    }
};
}  // namespace

// The order of initialisation decides each particle's elasticity, which only shows in y, so the
// picture (x across, z down, jittered again at every birth) depends on the order of the runs.
TEST(Fountain, InitialisationOrderDecidesTheJitterAndEachOrderRepeats) {
    // Each order must repeat exactly, down to the frame checksum, while the two orders give
    // different elasticities.
    TwoFountains ab(false), ba(true), ab2(false), ba2(true);
    EXPECT_NE(ab.elasticities, ba.elasticities);
    EXPECT_EQ(ab.elasticities, ab2.elasticities);
    EXPECT_EQ(ba.elasticities, ba2.elasticities);
    EXPECT_EQ(SurfaceChecksum(ab.dest), SurfaceChecksum(ab2.dest));
    EXPECT_EQ(SurfaceChecksum(ba.dest), SurfaceChecksum(ba2.dest));
    EXPECT_NE(SurfaceChecksum(ab.dest), SurfaceChecksum(Black(128, 128)));
}

TEST(Fountain, SprayFrameIsStable) {
    wSurface32 dot = fx::WarmGlowSprite(8), frame = Black(512, 256);
    wParticulesFontaine f;
    CRandReset();
    // 1500 particles with lifetime 3, started at time 10. There are 151 frames 0.02 apart, each
    // cleared before its Run, so the pinned checksum covers only the last frame.
    f.Init(1500, 3.0f, vector(252, 0, 20), vector(0, 4, 1.2f), &dot, 1, 0.05f, 0.6f);
    vector pos(252, 0, 20), vel(0, 4, 1.2f);
    for (int k = 0; k <= 150; k++) {
        frame.SetColor(kBlack);
        f.Run(frame, pos, 10.0f + k * 0.02f, 8, vel);
    }
    SaveShot(frame, "fountain");
    int alive = 0;
    for (int i = 0; i < f.NbParticules; i++) alive += f.Particules[i].vie;
    EXPECT_GT(alive, 500);
    EXPECT_EQ(SurfaceChecksum(frame), 0xdcb239c5b63d4cd4ull);
}
