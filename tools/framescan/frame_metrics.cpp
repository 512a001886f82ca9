#include "frame_metrics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
inline int Luma(wPixel32 p) { return (p.r * 77 + p.g * 150 + p.b * 29) >> 8; }

// A stripe: a line (row or column), or a band of a few, across which the picture bends more
// sharply than around it, as a seam does. A line's energy is the mean of
// |2 L(i) - L(i - 1) - L(i + 1)| along it; the line is a stripe when its energy is at least 1 and
// `ratio` times the median energy of the lines within 32 of it. Returns the count of stripes
// and the strongest (its ratio).
template <class At>
int Stripes(int lines, int length, double ratio, At at, int& worst, double& worstRatio, std::vector<bool>& is) {
    is.assign(size_t(lines), false);
    std::vector<double> energy(size_t(lines), 0.0);
    for (int i = 1; i + 1 < lines; i++) {
        long sum = 0;
        for (int j = 0; j < length; j++) sum += std::abs(2 * at(i, j) - at(i - 1, j) - at(i + 1, j));
        energy[size_t(i)] = double(sum) / length;
    }
    int count = 0;
    worst = -1;
    worstRatio = 0;
    std::vector<double> around;
    for (int i = 1; i + 1 < lines; i++) {
        const double e = energy[size_t(i)];
        if (e < 1.0) continue;
        around.clear();
        for (int k = std::max(1, i - 32); k <= std::min(lines - 2, i + 32); k++) around.push_back(energy[size_t(k)]);
        std::nth_element(around.begin(), around.begin() + long(around.size() / 2), around.end());
        const double median = around[around.size() / 2];
        const double r = median > 0 ? e / median : 99.0;
        if (r < ratio) continue;
        count++;
        is[size_t(i)] = true;
        if (r > worstRatio) {
            worstRatio = r;
            worst = i;
        }
    }
    return count;
}
}  // namespace

FrameMetrics FrameMeter::Measure(const wSurface32& frame) {
    const int w = frame.width, h = frame.height;
    FrameMetrics m;
    luma.resize(size_t(w) * h);
    const bool first = previous.size() != size_t(w) * h * 3;
    if (first) previous.assign(size_t(w) * h * 3, 0);
    uint64_t change = 0;
    for (int y = 0; y < h; y++) {
        const wPixel32* row = frame.Row(y);
        uint8_t* before = &previous[size_t(y) * w * 3];
        for (int x = 0; x < w; x++) {
            const wPixel32 p = row[x];
            luma[size_t(y) * w + x] = uint8_t(Luma(p));
            change += unsigned(std::abs(p.r - before[0]) + std::abs(p.g - before[1]) + std::abs(p.b - before[2]));
            before[0] = p.r;
            before[1] = p.g;
            before[2] = p.b;
            before += 3;
        }
    }
    m.change = first ? 0.0 : double(change) / (3.0 * w * h);

    auto L = [&](int x, int y) { return int(luma[size_t(y) * w + x]); };
    auto lit = [&](int x, int y) { return L(x, y) >= th.lit; };
    std::vector<int> colSeam(w, 0);
    for (int y = 1; y + 1 < h; y++) {
        int rowSeam = 0;
        for (int x = 1; x + 1 < w; x++) {
            if (L(x, y) > th.black) continue;
            const bool across = lit(x - 1, y) && lit(x + 1, y);   // a thin vertical-ish line
            const bool upDown = lit(x, y - 1) && lit(x, y + 1);   // a thin horizontal-ish line
            if (across || upDown) m.seams++;
            if (upDown) rowSeam++;
            if (across) colSeam[x]++;
            if (across && upDown && lit(x - 1, y - 1) && lit(x + 1, y - 1) && lit(x - 1, y + 1) &&
                lit(x + 1, y + 1))
                m.specks++;
        }
        if (rowSeam >= kSeamLine) m.seamRows++;
    }
    for (int x = 0; x < w; x++)
        if (colSeam[x] >= kSeamLine) m.seamCols++;

    m.stripeRows = Stripes(h, w, th.stripe, [&](int i, int j) { return L(j, i); }, m.worstStripeRow, m.stripeRowLevel, m.isStripeRow);
    m.stripeCols = Stripes(w, h, th.stripe, [&](int i, int j) { return L(i, j); }, m.worstStripeCol, m.stripeColLevel, m.isStripeCol);
    return m;
}
