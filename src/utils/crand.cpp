/*
 * Holds the one generator state that CRand advances and CRandReset overwrites.
 */
#include "utils/crand.h"

namespace {
uint32_t randState = 1;
}

int CRand() {
    randState = randState * 214013u + 2531011u;
    return static_cast<int>((randState >> 16) & 0x7FFFu);
}

void CRandReset(uint32_t state) { randState = state; }
