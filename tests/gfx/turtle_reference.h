#pragma once
// The turtle pattern walked plainly, as its algorithm reads, with no budget: the tests' own
// account of which sprites a frame holds, to hold the engine's drawing against.
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "gfx/wsurface16.h"
#include "utils/ftoi.h"

namespace fx {

using TurtleLeaf = std::pair<int, int>;   // a sprite's top-left corner

struct TurtlePattern {
    float time, x, y, zoom;
    int wnb;
    float precfact, prec2fact;
    int rec;
};

namespace detail {
// One level: wnb branches, each forward, a right turn by a, the level below (with -a), a left
// turn by 1.2 a, back, and a right turn by a wnb-th of the circle; a leaf at depth 0.
inline void TurtleWalk(const TurtlePattern& p, size_t limit, float x, float y, float heading, int level,
                       float r, float a, std::vector<TurtleLeaf>& leaves) {
    if (level <= 0) {
        leaves.push_back({FtoI(x), FtoI(y)});
        return;
    }
    const float len = float(double(r) * p.precfact), next = float(double(r) * p.prec2fact);
    for (int k = 0; k < p.wnb && leaves.size() < limit; k++) {
        x = float(x + std::cos(double(heading)) * len);
        y = float(y + std::sin(double(heading)) * len);
        heading = float(double(heading) - a);
        TurtleWalk(p, limit, x, y, heading, level - 1, next, -a, leaves);
        heading = float(double(heading) + float(a * 1.2));
        x = float(x - std::cos(double(heading)) * len);
        y = float(y - std::sin(double(heading)) * len);
        heading = float(double(heading) - float(6.28312 / p.wnb));
    }
}
}  // namespace detail

// The pattern's leaves in drawing order, the first limit of them.
inline std::vector<TurtleLeaf> TurtleLeaves(const TurtlePattern& p, size_t limit = size_t(-1)) {
    std::vector<TurtleLeaf> leaves;
    detail::TurtleWalk(p, limit, p.x, p.y, float(-p.time / 2.0), p.rec, float(p.zoom * 140.0), -p.time, leaves);
    return leaves;
}

// The leaves' sprites added into dest.
inline void DrawTurtleLeaves(wSurface32& dest, const wSurface32& sprite, const std::vector<TurtleLeaf>& leaves) {
    for (const TurtleLeaf& l : leaves) dest.CopyAdds(sprite, l.first, l.second);
}

}  // namespace fx
