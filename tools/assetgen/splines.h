#pragma once
#include <string>
#include <vector>

// Spline files for the script's bezierx( and beziery( numbers: time-keyed Bezier keys in the
// engine's text format ("time:px:py:lx:ly:rx:ry:" a line, then "Zelk").

struct SplineKey {
    double time;
    int x, y;
};

// The text of a smooth path through the keys: each key's two handles lie a third of the way
// toward its neighbours' mean direction, so the curve passes every key without a corner.
std::string SplineText(const std::vector<SplineKey>& keys);

// The demo's paths, written into folder (which must exist): comete.spl, the comet's flight over
// the opening title (12 seconds, in frame pixels: the top-left corner of its 32x32 glow).
void WriteSplines(const std::string& folder);
