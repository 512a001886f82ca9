#include "splines.h"

#include <cstdio>

#include "outfile.h"

std::string SplineText(const std::vector<SplineKey>& keys) {
    std::string text = "; Quenmara spline: time:px:py:lx:ly:rx:ry:\nSC1:1:1:1:\n";
    const size_t n = keys.size();
    for (size_t i = 0; i < n; i++) {
        const SplineKey& prev = keys[i ? i - 1 : i];
        const SplineKey& next = keys[i + 1 < n ? i + 1 : i];
        // A third of half the span between the neighbours.
        const int tx = (next.x - prev.x) / 6, ty = (next.y - prev.y) / 6;
        char line[160];
        std::snprintf(line, sizeof line, "%.2f:%d:%d:%d:%d:%d:%d:\n", keys[i].time, keys[i].x, keys[i].y,
                      keys[i].x + tx, keys[i].y + ty, keys[i].x - tx, keys[i].y - ty);
        text += line;
    }
    return text + "Zelk\n";
}


void WriteSplines(const std::string& folder) {
    // In from the right, a loop under the title, and away off the left edge, so the light's
    // trail streams behind it.
    const std::string comet = SplineText({{0.0, 540, 40},
                                                  {1.5, 430, 70},
                                                  {3.0, 330, 150},
                                                  {4.5, 200, 190},
                                                  {6.0, 90, 140},
                                                  {7.5, 150, 60},
                                                  {9.0, 300, 90},
                                                  {10.5, 200, 180},
                                                  {12.0, -60, 200}});
    WriteWholeFile(folder + "/comete.spl", comet.data(), comet.size());
}
