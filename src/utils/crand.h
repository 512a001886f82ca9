#pragma once
#include <cstdint>

// The system's one random generator, the same sequence in every run: the state starts at 1 and
// each draw sets state = state * 214013 + 2531011 (mod 2^32), returning (state >> 16) & 32767.
// Every user draws from this one sequence, so the order of draws is part of the behaviour.
// Never use the C library's generator in its place.
int CRand();

// Puts the generator back to its start-up state (tests only).
void CRandReset(uint32_t state = 1);
