/*
 * Drives wTimer from a fake tick counter. FakeClock sets cpu.frequency and swaps wTimer::counter,
 * then restores both when it leaves scope, so elapsed seconds are ticks divided by frequency.
 */
#include <gtest/gtest.h>

#include "demo/demo.h"
#include "platform/clock.h"
#include "utils/wcpu.h"
#include "utils/wtimer.h"

namespace {
uint64_t fakeNow = 0;
uint64_t FakeCounter() { return fakeNow; }

struct FakeClock {
    float savedFrequency = cpu.frequency;
    FakeClock(float frequency) {
        cpu.frequency = frequency;
        wTimer::counter = FakeCounter;
        // The start value is already past 32 bits.
        fakeNow = 5000000000ull;
    }
    ~FakeClock() {
        cpu.frequency = savedFrequency;
        wTimer::counter = platform::ClockCounter;
    }
};
}

TEST(Timer, AccumulatesAndScalesToScriptTime) {
    {
        FakeClock clock(1e9f);
        wTimer t;
        t.Init();
        EXPECT_EQ(t.Read(), 0.0f);
        EXPECT_EQ(t.Read(), 0.0f);   // no time between two reads
        fakeNow += 10000000000ull;   // 10 s: more than a signed 32-bit difference holds
        EXPECT_EQ(t.Read(), 10.0f);
        // ScriptTime turns 10 real seconds into about 9.5716 script seconds.
        EXPECT_EQ(ScriptTime(t.Read()), float(9.571619812583668));
    }
    {
        FakeClock clock(1e7f);
        wTimer t;
        t.Init();
        fakeNow += 5000000;
        // 5,000,000 ticks at 1e7 Hz is 0.5 s.
        EXPECT_EQ(t.Read(), 0.5f);
    }
}

TEST(Cpu, DetectsCpuidAndFrequency) {
    EXPECT_EQ(cpu.cpuidok, 1);
    EXPECT_EQ(cpu.mmx, 1);
    EXPECT_GT(cpu.maxlevel, 0);
    // This relies on FakeClock having restored the detected frequency.
    EXPECT_EQ(cpu.frequency, 1e9f);
}
