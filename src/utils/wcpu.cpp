/*
 * Wraps CPUID and the time-stamp counter on x86 builds. Elsewhere it falls back to zeroed
 * registers and the platform clock. wCPU reads the highest leaf and the MMX flag once, at
 * construction.
 */
#include "utils/wcpu.h"
#include "platform/clock.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define HAVE_X86 1
#endif

int Cpuid_avail() {
#ifdef HAVE_X86
    return 0;   // every x86-64 processor has CPUID
#else
    return -1;
#endif
}

void Cpuid(int fonct, CpuidRegs* regi) {
#ifdef HAVE_X86
    __cpuid(fonct, regi->eax, regi->ebx, regi->ecx, regi->edx);
#else
    (void)fonct;
    *regi = CpuidRegs{0, 0, 0, 0};
#endif
}

uint64_t Rdtsc() {
#ifdef HAVE_X86
    return __rdtsc();
#else
    return platform::ClockCounter();
#endif
}

wCPU::wCPU() {
    if (Cpuid_avail() == 0) {
        cpuidok = 1;
        CpuidRegs r;
        Cpuid(0, &r);
        maxlevel = int(r.eax);
        Cpuid(1, &r);
        // Bit 23 of EDX from leaf 1 is the MMX feature flag.
        mmx = (r.edx >> 23) & 1;
    }
    // Set on every build, whether or not CPUID was read.
    frequency = float(platform::ClockFrequency());
}
