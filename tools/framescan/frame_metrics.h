#pragma once
#include <cstdint>
#include <vector>

#include "gfx/wsurface16.h"

// What a viewer notices in one frame, measured on the pixels' brightness (luma 0-255).
struct FrameThresholds {
    int black = 8;       // a pixel is black at this luma or below
    int lit = 40;        // and lit at this luma or above
    double stripe = 1.8;  // a row or column is a stripe when the picture bends across it this many times more than around it
};

struct FrameMetrics {
    double change = 0;   // mean absolute change of r, g, b from the previous frame (0-255)
    int specks = 0;      // black pixels whose 8 neighbours are all lit
    int seams = 0;       // black pixels lit on both sides, left-right or above-below (thin black lines)
    int seamRows = 0;    // rows with at least kSeamLine pixels black between lit rows above and below
    int seamCols = 0;    // the same for columns
    int stripeRows = 0;  // rows across which the picture bends far more sharply than across the rows near them
    int stripeCols = 0;
    int worstStripeRow = -1, worstStripeCol = -1;   // the strongest of them, -1 when none
    double stripeRowLevel = 0, stripeColLevel = 0;  // and how many times more sharply
    std::vector<bool> isStripeRow, isStripeCol;      // which rows and columns are stripes
};

// Measures frames one after the other: the change is taken against the frame measured before.
class FrameMeter {
public:
    static const int kSeamLine = 8;

    explicit FrameMeter(const FrameThresholds& t) : th(t) {}
    FrameMetrics Measure(const wSurface32& frame);

private:
    FrameThresholds th;
    std::vector<uint8_t> luma;
    std::vector<uint8_t> previous;   // r, g, b of the frame before
};
