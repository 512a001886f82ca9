#pragma once

// Random numbers drawn from the system's one generator (utils/crand.h).

// CRand() / 32768: from 0 up to 32767/32768.
float wrandom();

// (CRand() * _max) >> 15: from 0 to _max - 1 for _max > 0. Worked out in 64 bits, so every
// int _max is safe (the product no longer overflows above 65536).
int wrandom(int _max);
