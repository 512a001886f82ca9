#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>

#include "utils/lzari_model.h"
#include "utils/wmemory.h"

// The LZARI decoder: fills a buffer of a known unpacked length from a coded stream. Each entry
// is decoded by a freshly initialised decoder, so nothing is shared between entries.
class wCompress {
public:
    wCompress();
    ~wCompress();
    wCompress(const wCompress&) = delete;
    wCompress& operator=(const wCompress&) = delete;

    void Init();
    // The coded bytes come from a stream (read in blocks from its current position, at most
    // size of them) or from memory. Past the end of either, every bit read is 1.
    void SetInput(FILE* f, size_t size = SIZE_MAX);
    void SetInput(const uint8_t* bytes, size_t size);

    // The decoder's look-ahead: its code value holds 17 bits, so decoding the last symbols of a
    // whole stream reads up to 15 bits past the last one the coder wrote, 2 bytes past the
    // stream's end. A decoder that needs more has run out of its stream.
    static const size_t kReadAhead = 2;

    // Decodes _textsize bytes into _outbuf. False for a damaged stream, one that codes a match
    // running past _textsize or needs bytes beyond its end and the look-ahead: the buffer then
    // holds what was decoded up to that point and nothing beyond _textsize is written. A length
    // of 0 reads nothing.
    bool DecodeFileToBuf(char* _outbuf, int _textsize);

    // The same into a new[] array that grows with what decodes, doubling up to _textsize, in
    // place of one of _textsize bytes at once: a damaged stream claiming a huge length fails
    // having used memory in proportion to what it really decoded. memory holds what the array
    // takes of the machine's memory (who names it in a message); out receives the array (of
    // at least one byte) whether or not the stream decodes.
    bool DecodeGrowing(std::unique_ptr<char[]>& out, int _textsize, wMemoryShare& memory, const char* who);

private:
    void StartDecode();
    int GetBit();
    int DecodeChar();
    int DecodePosition();
    int BinarySearchSym(uint32_t x) const;
    int BinarySearchPos(uint32_t x) const;
    void Renormalise();
    void poutc(uint8_t c);
    void Refill();
    bool Decode();
    void Grow(uint32_t more);   // room for more bytes past count

    FILE* infile = nullptr;
    size_t fileLeft = 0;              // bytes the stream may still give
    const uint8_t* in = nullptr;      // next input byte
    const uint8_t* inEnd = nullptr;
    size_t pastEnd = 0;               // bytes asked for beyond the input
    uint32_t low = 0, high = lzari::kQ4, value = 0;
    uint32_t bitBuffer = 0, bitMask = 0;

    std::unique_ptr<lzari::Model> model;
    std::unique_ptr<uint8_t[]> ring;
    std::unique_ptr<uint8_t[]> block;  // read buffer of a stream input
    int r = 0;

    uint8_t* outbuf = nullptr;
    uint32_t textsize = 0, count = 0;
    uint32_t capacity = 0;              // bytes outbuf holds; textsize unless it grows
    std::unique_ptr<char[]>* growing = nullptr;
    wMemoryShare* growingMemory = nullptr;
    const char* growingWho = nullptr;
};
