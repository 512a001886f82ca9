#include "synth.h"

#include <cmath>

namespace {
const double kTwoPi = 6.283185307179586;

// The drums' noise: a fixed sequence, so the module is the same at every build.
struct Noise {
    uint32_t state = 0x9E3779B9u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483648.0 - 1.0;
    }
};

// Scales to the given peak (a fraction of full scale) and rounds to 16 bits.
std::vector<int16_t> ToPcm(const std::vector<double>& v, double peak) {
    double top = 0;
    for (double x : v) top = std::fmax(top, std::fabs(x));
    double gain = top > 0 ? peak * 32767.0 / top : 0;
    std::vector<int16_t> out(v.size());
    for (size_t i = 0; i < v.size(); i++) out[i] = int16_t(std::lround(v[i] * gain));
    return out;
}

size_t Samples(double seconds) { return size_t(seconds * kSynthRate); }

// One cycle of a wave given by its harmonics' amplitudes (index 0 is the fundamental),
// at a phase of 0..1.
double Harmonics(const std::vector<double>& amp, double phase) {
    double s = 0;
    for (size_t k = 0; k < amp.size(); k++) s += amp[k] * std::sin(kTwoPi * double(k + 1) * phase);
    return s;
}

std::vector<int16_t> SingleCycle(const std::vector<double>& amp, double peak) {
    std::vector<double> v(kSynthPeriod);
    for (int i = 0; i < kSynthPeriod; i++) v[size_t(i)] = Harmonics(amp, double(i) / kSynthPeriod);
    return ToPcm(v, peak);
}
}

std::vector<int16_t> SynthKick() {
    std::vector<double> v(Samples(0.4));
    double phase = 0;
    for (size_t i = 0; i < v.size(); i++) {
        double t = double(i) / kSynthRate;
        double freq = 48.0 + 120.0 * std::exp(-t / 0.035);   // the pitch drop gives the punch
        phase += freq / kSynthRate;
        double body = std::sin(kTwoPi * phase) * std::exp(-t / 0.16);
        double click = std::exp(-t / 0.003) * 0.4;
        v[i] = std::tanh(1.6 * (body + click));
    }
    return ToPcm(v, 0.95);
}

std::vector<int16_t> SynthSnare() {
    Noise noise;
    std::vector<double> v(Samples(0.3));
    double low = 0;
    for (size_t i = 0; i < v.size(); i++) {
        double t = double(i) / kSynthRate;
        double tone = std::sin(kTwoPi * 185.0 * t) * std::exp(-t / 0.04) +
                      0.5 * std::sin(kTwoPi * 330.0 * t) * std::exp(-t / 0.03);
        double n = noise.Next();
        low += 0.35 * (n - low);   // soften the top of the noise a little
        v[i] = 0.55 * tone + 0.8 * low * std::exp(-t / 0.075);
    }
    return ToPcm(v, 0.9);
}

std::vector<int16_t> SynthHat(double seconds) {
    Noise noise;
    std::vector<double> v(Samples(seconds * 4));
    double previous = 0;
    for (size_t i = 0; i < v.size(); i++) {
        double t = double(i) / kSynthRate;
        double n = noise.Next();
        v[i] = (n - previous) * std::exp(-t / seconds);   // first difference: only the highs
        previous = n;
    }
    return ToPcm(v, 0.8);
}

std::vector<int16_t> SynthBell() {
    // Two-operator FM: a bright strike that mellows as the modulation decays.
    const double f = kSynthRate / kSynthPeriod;
    std::vector<double> v(Samples(1.2));
    for (size_t i = 0; i < v.size(); i++) {
        double t = double(i) / kSynthRate;
        double index = 2.2 * std::exp(-t / 0.25);
        double mod = std::sin(kTwoPi * 3.5 * f * t) * index;
        double attack = std::fmin(1.0, t / 0.002);
        v[i] = attack * std::sin(kTwoPi * f * t + mod) * std::exp(-t / 0.45);
    }
    return ToPcm(v, 0.85);
}

std::vector<int16_t> SynthBass() {
    // A sawtooth with its top rolled off: round, but with enough edge to carry.
    std::vector<double> amp;
    for (int k = 1; k <= 16; k++) amp.push_back(1.0 / k / (1.0 + (k / 5.0) * (k / 5.0)));
    return SingleCycle(amp, 0.9);
}

std::vector<int16_t> SynthLead() {
    // Mostly odd harmonics (a soft square) with a little of the even ones.
    std::vector<double> amp;
    for (int k = 1; k <= 14; k++) amp.push_back((k % 2 ? 1.0 : 0.25) / k / (1.0 + k * k / 60.0));
    return SingleCycle(amp, 0.85);
}

std::vector<int16_t> SynthPad() {
    // Three soft saws 127, 128 and 129 cycles to the loop: a slow chorus that loops cleanly.
    const int cycles[3] = {127, 128, 129};
    const size_t length = size_t(kSynthPeriod) * 128;
    std::vector<double> amp;
    for (int k = 1; k <= 10; k++) amp.push_back(1.0 / std::pow(double(k), 1.4));
    std::vector<double> v(length);
    for (size_t i = 0; i < length; i++) {
        double s = 0;
        for (int c : cycles) s += Harmonics(amp, std::fmod(double(i) * c / double(length), 1.0));
        v[i] = s;
    }
    return ToPcm(v, 0.8);
}
