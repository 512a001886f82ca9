#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A FastTracker 2 module in memory, and its file form (format version 1.04, linear frequency
// table, one 16-bit sample per instrument).

const uint8_t kXmKeyOff = 97;   // the note value that releases a held note
inline uint8_t XmVolume(int v) { return uint8_t(0x10 + v); }   // volume column: set volume 0..64

struct XmCell {
    uint8_t note = 0;         // 1 = C-0 ... 96 = B-7, kXmKeyOff; 0 none
    uint8_t instrument = 0;   // 1-based; 0 none
    uint8_t volume = 0;       // volume column; 0 none
    uint8_t effect = 0;
    uint8_t param = 0;
};

struct XmPattern {
    int rows = 64;
    int channels = 0;
    std::vector<XmCell> cells;   // row after row, channels side by side

    XmPattern(int rowCount, int channelCount)
        : rows(rowCount), channels(channelCount), cells(size_t(rowCount) * size_t(channelCount)) {}
    XmCell& At(int row, int channel) { return cells[size_t(row) * size_t(channels) + size_t(channel)]; }
};

struct XmEnvelopePoint {
    uint16_t tick;
    uint16_t value;   // 0..64
};

struct XmSample {
    std::string name;
    std::vector<int16_t> data;
    bool loop = false;             // forward loop
    uint32_t loopStart = 0, loopLength = 0;   // in samples
    uint8_t volume = 64;
    int8_t finetune = 0;
    uint8_t panning = 128;
    int8_t relativeNote = 0;
};

struct XmInstrument {
    std::string name;
    XmSample sample;
    std::vector<XmEnvelopePoint> volumeEnvelope;   // empty: no envelope (at most 12 points)
    int sustainPoint = -1;                          // index in the envelope; -1: none
    uint16_t fadeout = 0;
    uint8_t vibratoType = 0, vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0;
};

struct XmSong {
    std::string name;
    int channels = 8;
    int speed = 6;     // ticks per row
    int bpm = 125;
    int restartPosition = 0;
    std::vector<uint8_t> orders;   // pattern index per song position
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

// The module's file bytes.
std::vector<uint8_t> WriteXm(const XmSong& song);
