#pragma once
#include <cstdint>
#include <vector>

// The module's instruments, synthesized. Samples are made at kSynthRate, the rate at which a
// sample with relative note +24 plays at C-4; pitched ones hold a tone of kSynthPeriod samples
// per cycle (261.3 Hz, middle C less two cents), so C-4 sounds as middle C.
const double kSynthRate = 33452.0;
const int kSynthPeriod = 128;
const int kSynthRelativeNote = 24;

// One-shot drums and a bell.
std::vector<int16_t> SynthKick();
std::vector<int16_t> SynthSnare();
std::vector<int16_t> SynthHat(double seconds);
std::vector<int16_t> SynthBell();

// Looped tones: the whole sample is the loop.
std::vector<int16_t> SynthBass();
std::vector<int16_t> SynthLead();
std::vector<int16_t> SynthPad();
