/*
 * Decodes an LZARI stream: an arithmetic decoder with a 17-bit code value reads bits through
 * GetBit, which pulls blocks from a stream or walks a memory buffer and counts reads past the end.
 * Each character symbol is a literal byte or a match length; a match is followed by a position
 * symbol that reaches back into a ring of recent output. Output goes to a fixed buffer, or to an
 * array that Grow enlarges and charges to a wMemoryShare. Decode resets the coder, model and ring
 * on each call, so SetInput must come first.
 */
#include "utils/lzari.h"

#include "utils/newarray.h"
#include "utils/wbusy.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace lzari;

namespace {
const size_t kBlockSize = 4096;
const uint32_t kFirstGrowth = 1 << 16;   // a growing buffer's first size
// The bytes decoded between two looks at the busy work: a few milliseconds of decoding, and
// a look costs far less than that.
const uint32_t kBusyLook = 1 << 20;
}

wCompress::wCompress()
    : model(new Model), ring(new uint8_t[kRingSize]), block(new uint8_t[kBlockSize]) {
    Init();
}

wCompress::~wCompress() = default;

void wCompress::Init() {
    infile = nullptr;
    fileLeft = 0;
    in = inEnd = nullptr;
    pastEnd = 0;
    low = 0;
    high = kQ4;
    value = 0;
    bitBuffer = 0;
    bitMask = 0;
}

// Clearing in and inEnd makes the next GetBit call Refill from the stream.
void wCompress::SetInput(FILE* f, size_t size) {
    infile = f;
    fileLeft = size;
    in = inEnd = nullptr;
    pastEnd = 0;
}

void wCompress::SetInput(const uint8_t* bytes, size_t size) {
    infile = nullptr;
    fileLeft = 0;
    in = bytes;
    inEnd = bytes + size;
    pastEnd = 0;
}

void wCompress::Refill() {
    size_t want = fileLeft < kBlockSize ? fileLeft : kBlockSize;
    size_t got = infile && want ? std::fread(block.get(), 1, want, infile) : 0;
    fileLeft = got < want ? 0 : fileLeft - got;   // a short read is the file's end
    in = block.get();
    inEnd = in + got;
}

int wCompress::GetBit() {
    // A new byte is taken once the mask shifts out; bits are read from the high bit down.
    if ((bitMask >>= 1) == 0) {
        if (in == inEnd && infile) Refill();
        if (in < inEnd) {
            bitBuffer = *in++;
        } else {
            bitBuffer = 0xFFu;   // past the end: all bits set
            pastEnd++;
        }
        bitMask = 128;
    }
    return (bitBuffer & bitMask) != 0;
}

void wCompress::StartDecode() {
    // The first 17 bits fill the code value before any symbol is decoded.
    for (int i = 0; i < 17; i++) value = 2 * value + GetBit();
}

// symCum falls with the index, symCum[0] being the total: this finds the smallest index from 1 up
// with symCum[index] <= x, the symbol whose interval [symCum[sym], symCum[sym-1]) holds x.
int wCompress::BinarySearchSym(uint32_t x) const {
    int i = 1, j = kCharCount;
    while (i < j) {
        int k = (i + j) / 2;
        if (model->symCum[k] > x)
            i = k + 1;
        else
            j = k;
    }
    return i;
}

// The same search over positionCum, but one less: position p owns [positionCum[p+1],
// positionCum[p]), as DecodePosition uses it.
int wCompress::BinarySearchPos(uint32_t x) const {
    int i = 1, j = kRingSize;
    while (i < j) {
        int k = (i + j) / 2;
        if (model->positionCum[k] > x)
            i = k + 1;
        else
            j = k;
    }
    return i - 1;
}

// Each pass removes the offset when the interval lies in the upper half or inside the middle half,
// then doubles low, high and value and reads one bit; it stops only with low < kQ2 < high and the
// interval not inside [kQ1, kQ3].
void wCompress::Renormalise() {
    for (;;) {
        if (low >= kQ2) {
            value -= kQ2;
            low -= kQ2;
            high -= kQ2;
        } else if (low >= kQ1 && high <= kQ3) {
            value -= kQ1;
            low -= kQ1;
            high -= kQ1;
        } else if (high > kQ2) {
            break;
        }
        low += low;
        high += high;
        value = 2 * value + GetBit();
    }
}

int wCompress::DecodeChar() {
    const Model& m = *model;
    uint32_t range = high - low;
    // Maps value's place in the interval onto the model's total, the inverse of how the coder
    // scaled the interval.
    int sym = BinarySearchSym(((value - low + 1) * m.symCum[0] - 1) / range);
    // high is set first because both lines need the old low.
    high = low + range * m.symCum[sym - 1] / m.symCum[0];
    low += range * m.symCum[sym] / m.symCum[0];
    Renormalise();
    int ch = m.symToChar[sym];
    // Only the character model adapts here; DecodePosition calls no Update.
    model->Update(sym);
    return ch;
}

int wCompress::DecodePosition() {
    const Model& m = *model;
    uint32_t range = high - low;
    int position = BinarySearchPos(((value - low + 1) * m.positionCum[0] - 1) / range);
    high = low + range * m.positionCum[position] / m.positionCum[0];
    low += range * m.positionCum[position + 1] / m.positionCum[0];
    Renormalise();
    return position;
}

void wCompress::poutc(uint8_t c) {
    // A fixed buffer has capacity equal to textsize and count never passes it, so Grow is reached
    // only for a growing array.
    if (count == capacity) Grow(1);
    outbuf[count++] = c;
}

void wCompress::Grow(uint32_t more) {
    // Doubles, but at least enough for more and 65536, and never past textsize: for textsize
    // 200000 the sizes go 1, 65536, 131072, 200000.
    const uint32_t size = std::min(textsize, std::max({capacity * 2, count + more, kFirstGrowth}));
    growingMemory->Take(size - capacity, growingWho);
    char* bigger = new (std::nothrow) char[size];
    if (!bigger) OutOfMemory(growingWho);
    // The old array is released by reset only after its bytes are copied.
    if (count) std::memcpy(bigger, growing->get(), count);
    growing->reset(bigger);
    outbuf = reinterpret_cast<uint8_t*>(bigger);
    capacity = size;
}

bool wCompress::DecodeFileToBuf(char* _outbuf, int _textsize) {
    outbuf = reinterpret_cast<uint8_t*>(_outbuf);
    // A negative length decodes nothing, as 0 does.
    textsize = capacity = _textsize > 0 ? uint32_t(_textsize) : 0;
    growing = nullptr;
    return Decode();
}

bool wCompress::DecodeGrowing(std::unique_ptr<char[]>& out, int _textsize, wMemoryShare& memory, const char* who) {
    textsize = _textsize > 0 ? uint32_t(_textsize) : 0;
    // One byte even for an empty entry, so out is never null on return; capacity stays 0 then,
    // else the first byte grows it.
    out.reset(new (std::nothrow) char[1]);   // what an empty file holds
    if (!out) OutOfMemory(who);
    outbuf = reinterpret_cast<uint8_t*>(out.get());
    capacity = std::min(textsize, 1u);
    growing = &out;
    growingMemory = &memory;
    growingWho = who;
    const bool decoded = Decode();
    growing = nullptr;
    growingMemory = nullptr;
    return decoded;
}

bool wCompress::Decode() {
    count = 0;
    if (textsize == 0) return true;
    low = 0;
    high = kQ4;
    value = 0;
    StartDecode();
    model->Start();
    // Matches that reach back before the first decoded byte copy these spaces.
    std::memset(ring.get(), ' ', kRingStart);
    std::memset(ring.get() + kRingStart, 0, kRingSize - kRingStart);
    r = kRingStart;
    uint8_t* const rb = ring.get();
    uint32_t nextLook = kBusyLook;
    while (count < textsize) {
        // A large entry decodes for seconds: Escape and a closed window are answered meanwhile.
        if (count >= nextLook) {
            nextLook += kBusyLook;
            if (BusyWork()) EndBusyWork();
        }
        int c = DecodeChar();
        if (pastEnd > kReadAhead) return false;   // damaged: the stream ran out
        if (c < 256) {
            poutc(uint8_t(c));
            rb[r] = uint8_t(c);
            r = (r + 1) & (kRingSize - 1);
        } else {
            // Position 0 is the byte just before r.
            int i = (r - DecodePosition() - 1) & (kRingSize - 1);
            // Match symbols start at 256: symbol 256 copies kThreshold + 1 bytes.
            uint32_t j = uint32_t(c - 255 + kThreshold);
            if (pastEnd > kReadAhead) return false;
            if (j > textsize - count) return false;   // damaged: would run past the end
            // One Grow covers the whole match, so the poutc calls below never grow.
            if (j > capacity - count) Grow(j);
            for (uint32_t k = 0; k < j; k++) {
                // Writing each copied byte into the ring as it goes lets a match overlap its own
                // output, repeating a short run.
                uint8_t b = rb[(i + k) & (kRingSize - 1)];
                poutc(b);
                rb[r] = b;
                r = (r + 1) & (kRingSize - 1);
            }
        }
    }
    return true;
}
