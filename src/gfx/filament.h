#pragma once

class wSurface32;

// Three glowing strands that braid along the width of the frame. Column i of the filament image
// is the strand's cross-section at frame column i; it is added three times into the frame's
// column i, at heights relative to row 128 given by sine waves of the column and the time. The
// tube variant also copies column i of a tube image centred on row 128, in front of the strands
// where the bundle's angle has a negative cosine and behind them elsewhere.
// Every column run is clipped to the destination, and tube columns past the tube's width are
// skipped, so any image size is safe; within the sizes the frame holds nothing is cut.
class wFilament {
public:
    void Run(wSurface32* dest, wSurface32* filament, float time);
    void Run(wSurface32* dest, wSurface32* tube, wSurface32* filament, float time);
};
