/*
 * Builds the three blend tables once at compile time; every wTransparence points at the same
 * arrays.
 */
#include "gfx/transparence.h"

namespace {
struct Tables {
    uint64_t level[256], invLevel[256], sign[256];
};

constexpr Tables MakeTables() {
    Tables t{};
    for (int i = 0; i < 256; i++) {
        unsigned char c = static_cast<unsigned char>(i);
        unsigned char biased = static_cast<unsigned char>(i - 128);
        t.level[i] = Calcl(c, c, c, c);
        // This table is filled from the far end: entry 255 - i holds level i, so entry 0 holds
        // 255.
        t.invLevel[255 - i] = Calcl(c, c, c, c);
        t.sign[i] = Calclh(biased, biased);
    }
    return t;
}

constexpr Tables kTables = MakeTables();
}  // namespace

wTransparence::wTransparence()
    : tabLevel(kTables.level), tabInvLevel(kTables.invLevel), tabSigned(kTables.sign) {}
