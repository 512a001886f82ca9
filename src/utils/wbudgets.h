#pragma once

// The bound of every array whose size a script chooses (pixels, meshes, balls), in bytes: 1 GiB,
// what the largest pixel array takes. Past it the request is refused, whatever the machine has.
constexpr long long kMaxArrayBytes = 1LL << 30;

// The budgets in force for the work one frame or one object of a script may ask of the engine.
// The engine's own lie far beyond any picture and only stop a runaway number; a test, or the
// fuzz build (which plays thousands of scripts and must not spend seconds on one frame), sets
// lower ones here. What each bounds is told where it is read.
struct wBudgets {
    long long turtleSprites;        // leaves one turtle frame draws (wEffetTortue)
    long long turtleSpritePixels;   // pixels those leaves add into the destination
    long long meshBytes;            // bytes of one mesh's two arrays (w3dMeshPoly)
    int balls;                      // balls one bouboule holds (wBouboule::Init)
    long long ballPixels;           // ball pixels one frame adds into the field
    int designRows;                 // rows of one design frame (wDemoEffectDesign1)
    double designCoverPerFrame;     // pixels its discs cover in one frame
};

// The engine's own budgets.
constexpr wBudgets kEngineBudgets = {
    1LL << 24,                                  // 16 million leaves,
    (1LL << 24) * 32 * 32,                      // the pixels of as many 32x32 sprites
    kMaxArrayBytes,                             // a plate of some six million triangles
    int(kMaxArrayBytes / (8 * sizeof(float))),  // some 33 million balls: eight float paths each
    1LL << 34,                                  // 2^17 fields' worth
    1 << 20,                                    // a million rows
    8192.0 * 512 * 256,                         // 8192 discs each covering a 512x256 frame (a
                                                // fifth of a second's work)
};

// The budgets the engine reads: kEngineBudgets unless a test or a fuzzer has set others.
extern wBudgets engineBudgets;

// The work done under those budgets, summed over frames since a harness last set it to zero: the
// engine only adds to it. A fuzzer that plays thousands of scripts cuts one by the work it has
// done (the same on every machine), not by the time it took.
struct wWorkDone {
    long long sprites = 0;     // turtle leaves, balls, particles and design discs
    long long pixels = 0;      // added by turtle sprites and balls, covered by design discs
    long long triangles = 0;   // items drawn from the 3D sort lists
    long long filled = 0;      // pixels of the destinations of the script objects run: what an
                               // effect fills, about once, in a frame
    long long turtlesCut = 0;  // turtle frames stopped at their budgets
    long long ballsCut = 0;    // balls frames that left balls out at theirs
};
extern wWorkDone engineWork;
