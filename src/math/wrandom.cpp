/*
 * Turns each CRand draw into a fraction below one or a bounded integer.
 */
#include "math/wrandom.h"

#include <cstdint>

#include "utils/crand.h"

float wrandom() { return static_cast<float>(CRand() / 32768.0); }

int wrandom(int _max) {
    return static_cast<int>((static_cast<int64_t>(CRand()) * _max) >> 15);
}
