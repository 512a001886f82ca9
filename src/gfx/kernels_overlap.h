#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>

// Rows may overlap (a layer whose source is its own destination, or a window onto it). Every row
// kernel then behaves as if it had read its whole source row before writing, like memmove.
// Front to back that already holds unless the destination starts inside the source, after its
// start: only then does a pass overwrite source pixels it has not read yet.
inline bool OverwritesUnreadSource(const void* dst, const void* src, size_t bytes) {
    uintptr_t d = reinterpret_cast<uintptr_t>(dst), s = reinterpret_cast<uintptr_t>(src);
    return d > s && d - s < bytes;
}

// Runs kernel(dst + start, copy of src + start, start, len) over the row in chunks taken from its
// end, each source chunk copied aside first; chunks further left are never written before they
// are read, so the result is the memmove one.
template <class T, class Kernel>
void ThroughCopiedSource(T* dst, const T* src, int n, Kernel kernel) {
    constexpr int kChunk = 4096 / int(sizeof(T));
    T buf[kChunk];
    for (int end = n; end > 0;) {
        int len = std::min(kChunk, end);
        int start = end - len;
        std::memcpy(buf, src + start, size_t(len) * sizeof(T));
        kernel(dst + start, buf, start, len);
        end = start;
    }
}
