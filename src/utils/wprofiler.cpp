#include "utils/wprofiler.h"
#include "utils/trace.h"
#include "utils/wcpu.h"

void wProfiler::Reset() {
    count = 0;
    stamp = uint32_t(Rdtsc());
}

void wProfiler::Mark(const char* label) {
    uint32_t now = uint32_t(Rdtsc());
    // Marks past the capacity have no room; they are dropped rather than written past the end.
    if (count < kCapacity) {
        durations[count] = int(now - stamp);
        labels[count] = label;
        count++;
    }
    stamp = now;
}

int wProfiler::Total() const {
    int64_t t = 0;
    for (int i = 0; i < count; i++) t += durations[i];
    return int(t);
}

void wProfiler::Result() const {
    int total = Total();
    if (total == 0) return;
    for (int i = 0; i < count; i++) debug(labels[i], float(durations[i]) * 100.0f / float(total));
}
