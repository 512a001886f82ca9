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

    // rec is an animated number, so a brief spike must not end the demo. Only what is unsafe is
    // bounded: the recursion goes no deeper than kMaxRec levels (the stack stays small and a
    // single branch stays quick to walk), and a frame draws at most kMaxSprites sprites and at
    // most kMaxSpritePixels pixels of them (a large sprite costs as much as many small ones),
    // after which the pattern stops for that frame. Both are traced. The budgets keep a frame
    // within a few tens of milliseconds: 131072 sprites of 16x16 pixels, many times what can be
    // told apart on the frame.
    static constexpr int kMaxRec = 4096;
    static constexpr long long kMaxSprites = 1 << 18;
    static constexpr long long kMaxSpritePixels = 1LL << 25;
    long long sprites = 0;    // sprites drawn by the last Run
    long long pixels = 0;     // their pixels

    // rec <= 0 draws the one sprite at (trunc x, trunc y); wnb <= 0 draws nothing.
    void Run(wSurface32& dest, wSurface32& src, float time, float x, float y, float zoom, int wnb,
             float precfact, float prec2fact, int rec);
    void Eff1Recur(wTortue tort, int recniv, float r, float a);

private:
    bool Spent() const { return sprites >= kMaxSprites || pixels >= kMaxSpritePixels; }
};
