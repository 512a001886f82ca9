#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>

#include "utils/lzari_model.h"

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
};
