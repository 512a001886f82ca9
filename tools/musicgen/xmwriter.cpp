#include "xmwriter.h"

#include <algorithm>

namespace {
const uint16_t kXmVersion = 0x0104;
const uint32_t kHeaderSize = 276;             // from the size field to the end of the order table
const uint32_t kPatternHeaderSize = 9;
const uint32_t kInstrumentHeaderSize = 263;
const uint32_t kSampleHeaderSize = 40;

struct Bytes {
    std::vector<uint8_t> out;
    void U8(unsigned v) { out.push_back(uint8_t(v)); }
    void U16(unsigned v) {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // A fixed-length text field, cut or padded with zeros.
    void Text(const std::string& s, size_t len) {
        for (size_t i = 0; i < len; i++) U8(i < s.size() ? uint8_t(s[i]) : 0);
    }
    void Zeros(size_t n) { out.insert(out.end(), n, 0); }
    void Patch16(size_t at, unsigned v) {
        out[at] = uint8_t(v & 0xFF);
        out[at + 1] = uint8_t((v >> 8) & 0xFF);
    }
};

// Packed cells: a flag byte (bit 7 set) telling which of the five fields follow.
void WriteCell(Bytes& b, const XmCell& c) {
    unsigned mask = (c.note ? 1u : 0u) | (c.instrument ? 2u : 0u) | (c.volume ? 4u : 0u) |
                    (c.effect ? 8u : 0u) | (c.param ? 16u : 0u);
    b.U8(0x80 | mask);
    if (c.note) b.U8(c.note);
    if (c.instrument) b.U8(c.instrument);
    if (c.volume) b.U8(c.volume);
    if (c.effect) b.U8(c.effect);
    if (c.param) b.U8(c.param);
}

void WritePattern(Bytes& b, const XmPattern& p) {
    b.U32(kPatternHeaderSize);
    b.U8(0);   // packing type
    b.U16(unsigned(p.rows));
    size_t sizeAt = b.out.size();
    b.U16(0);
    size_t start = b.out.size();
    for (const XmCell& c : p.cells) WriteCell(b, c);
    b.Patch16(sizeAt, unsigned(b.out.size() - start));
}

void WriteEnvelope(Bytes& b, const std::vector<XmEnvelopePoint>& points) {
    for (size_t i = 0; i < 12; i++) {
        b.U16(i < points.size() ? points[i].tick : 0);
        b.U16(i < points.size() ? points[i].value : 0);
    }
}

void WriteInstrument(Bytes& b, const XmInstrument& ins) {
    const XmSample& s = ins.sample;
    size_t start = b.out.size();
    b.U32(kInstrumentHeaderSize);
    b.Text(ins.name, 22);
    b.U8(0);    // type
    b.U16(1);   // one sample
    b.U32(kSampleHeaderSize);
    b.Zeros(96);   // every note plays sample 0
    size_t points = std::min<size_t>(ins.volumeEnvelope.size(), 12);
    WriteEnvelope(b, ins.volumeEnvelope);
    WriteEnvelope(b, {});
    b.U8(unsigned(points));
    b.U8(0);
    b.U8(ins.sustainPoint >= 0 ? unsigned(ins.sustainPoint) : 0);
    b.U8(0);   // volume loop start
    b.U8(0);   // volume loop end
    b.U8(0);   // panning sustain, loop start, loop end
    b.U8(0);
    b.U8(0);
    unsigned volumeType = (points ? 1u : 0u) | (points && ins.sustainPoint >= 0 ? 2u : 0u);
    b.U8(volumeType);
    b.U8(0);   // panning envelope off
    b.U8(ins.vibratoType);
    b.U8(ins.vibratoSweep);
    b.U8(ins.vibratoDepth);
    b.U8(ins.vibratoRate);
    b.U16(ins.fadeout);
    b.Zeros(kInstrumentHeaderSize - (b.out.size() - start));

    // Sample header: lengths in bytes, 16-bit data.
    b.U32(uint32_t(s.data.size() * 2));
    b.U32(s.loop ? s.loopStart * 2 : 0);
    b.U32(s.loop ? s.loopLength * 2 : 0);
    b.U8(s.volume);
    b.U8(uint8_t(s.finetune));
    b.U8((s.loop ? 1u : 0u) | 0x10u);
    b.U8(s.panning);
    b.U8(uint8_t(s.relativeNote));
    b.U8(0);   // plain delta coding
    b.Text(s.name, 22);

    // Sample data: each value as the difference from the one before.
    int16_t previous = 0;
    for (int16_t v : s.data) {
        b.U16(uint16_t(uint16_t(v) - uint16_t(previous)));
        previous = v;
    }
}
}

std::vector<uint8_t> WriteXm(const XmSong& song) {
    Bytes b;
    b.Text("Extended Module: ", 17);
    b.Text(song.name, 20);
    b.U8(0x1A);
    b.Text("musicgen", 20);
    b.U16(kXmVersion);
    b.U32(kHeaderSize);
    b.U16(unsigned(song.orders.size()));
    b.U16(unsigned(song.restartPosition));
    b.U16(unsigned(song.channels));
    b.U16(unsigned(song.patterns.size()));
    b.U16(unsigned(song.instruments.size()));
    b.U16(1);   // linear frequency table
    b.U16(unsigned(song.speed));
    b.U16(unsigned(song.bpm));
    for (size_t i = 0; i < 256; i++) b.U8(i < song.orders.size() ? song.orders[i] : 0);
    for (const XmPattern& p : song.patterns) WritePattern(b, p);
    for (const XmInstrument& ins : song.instruments) WriteInstrument(b, ins);
    return b.out;
}
