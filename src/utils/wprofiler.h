#pragma once
#include <cstdint>

// A cycle-counting profiler: the frame loop makes one per frame; nothing marks or reports.
class wProfiler {
public:
    static constexpr int kCapacity = 200;
    wProfiler() { Reset(); }
    virtual ~wProfiler() {}
    void Reset();
    void Mark(const char* label);
    int Total() const;
    void Result() const;

    int durations[kCapacity];
    uint32_t stamp;
    const char* labels[kCapacity];
    int count;
};
