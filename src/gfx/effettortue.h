#pragma once
#include "gfx/tortue.h"

class wSurface32;

// A recursive star of branches walked by a turtle: every leaf adds the sprite src into dest with
// its top-left corner at the turtle, so one frame holds wnb^rec sprites that turn with time.
class wEffetTortue {
public:
    int wnb = 0;              // branches per level
    float precfact = 0.0f;    // branch length, as a fraction of the level's size
    float prec2fact = 0.0f;   // next level's size, as a fraction of this level's size
    wSurface32* dest = nullptr;
    wSurface32* src = nullptr;

    // rec is an animated number, so a brief spike must not end the demo. The walk goes no deeper
    // than kMaxRec levels, so a frame with one branch per level stays quick. A frame reaches at
    // most engineBudgets.turtleSprites leaves and adds at most engineBudgets.turtleSpritePixels
    // pixels into dest (only pixels that land there count: a sprite clipped away costs nothing),
    // after which the pattern stops for that frame, traced. The engine's budgets
    // (kEngineBudgets) lie far beyond any picture and only stop a runaway number; a test or a
    // fuzzer may lower them.
    static constexpr int kMaxRec = 4096;
    long long sprites = 0;    // leaves drawn by the last Run, on dest or clipped away
    long long pixels = 0;     // the pixels they added into dest
    bool cut = false;         // the last Run stopped before its last leaf

    // rec <= 0 draws the one sprite at (trunc x, trunc y); wnb <= 0 draws nothing.
    void Run(wSurface32& dest, wSurface32& src, float time, float x, float y, float zoom, int wnb,
             float precfact, float prec2fact, int rec);
    void Eff1Recur(wTortue tort, int recniv, float r, float a);

private:
    // Adds the sprite at the turtle, unless the frame's budget is spent (then sets cut).
    void Leaf(const wTortue& tort);
};
