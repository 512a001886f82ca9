#pragma once
#include <cstdint>

struct CpuidRegs {
    uint32_t eax, ebx, ecx, edx;
};

int Cpuid_avail();                       // 0: CPUID present, -1: absent
void Cpuid(int fonct, CpuidRegs* regi);
uint64_t Rdtsc();

// What the processor offers, and the counter's frequency that the timer divides by.
class wCPU {
public:
    wCPU();
    int cpuidok = 0;
    int mmx = 0;
    int maxlevel = 0;
    float frequency = 0;
};

extern wCPU cpu;
