#pragma once
#include <cstdint>

#include "gfx/wpixel16.h"

// Light trails along one row, left to right, with a trail T that starts at 0 in every byte.
// P is the low 32 bits of *pattern (the decay per byte). sat+ and sat- saturate per byte.

// T = sat+(T, p); T = sat-(T, P); the pixel becomes T.
void TraineeAddsRow_ref(wPixel32* row, int n, const uint64_t* pattern);
void TraineeAddsRow_sse2(wPixel32* row, int n, const uint64_t* pattern);
inline void TraineeAddsRow(wPixel32* row, int n, const uint64_t* pattern) {
    TraineeAddsRow_sse2(row, n, pattern);
}

// With o the old pixel: the pixel becomes sat+(o, T); then T = sat-(T OR o, P), OR bit by bit.
void TraineeOrRow_ref(wPixel32* row, int n, const uint64_t* pattern);
void TraineeOrRow_sse2(wPixel32* row, int n, const uint64_t* pattern);
inline void TraineeOrRow(wPixel32* row, int n, const uint64_t* pattern) {
    TraineeOrRow_sse2(row, n, pattern);
}

// A block of rows, each trailed as by the row kernels above: rows rows of n pixels from first,
// rows pitch pixels apart. The SSE2 forms trail four rows side by side: every row's trail is a
// chain from pixel to pixel, and four chains run at once.
void TraineeAddsRows_ref(wPixel32* first, long pitch, int rows, int n, const uint64_t* pattern);
void TraineeAddsRows_sse2(wPixel32* first, long pitch, int rows, int n, const uint64_t* pattern);
inline void TraineeAddsRows(wPixel32* first, long pitch, int rows, int n, const uint64_t* pattern) {
    TraineeAddsRows_sse2(first, pitch, rows, n, pattern);
}
void TraineeOrRows_ref(wPixel32* first, long pitch, int rows, int n, const uint64_t* pattern);
void TraineeOrRows_sse2(wPixel32* first, long pitch, int rows, int n, const uint64_t* pattern);
inline void TraineeOrRows(wPixel32* first, long pitch, int rows, int n, const uint64_t* pattern) {
    TraineeOrRows_sse2(first, pitch, rows, n, pattern);
}
