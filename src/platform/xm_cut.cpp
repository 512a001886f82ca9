#include "platform/xm_cut.h"

#include <cstring>

namespace platform {

namespace {
const char kSignature[] = "Extended Module: ";
const size_t kSignatureLength = sizeof kSignature - 1;

// A little-endian field at `at`, read as 0 past the end (the walk is then past the end already,
// which is all it has to tell).
uint32_t Field(const uint8_t* bytes, size_t size, uint64_t at, int width) {
    uint32_t v = 0;
    for (int i = width - 1; i >= 0; i--) v = v << 8 | (at + uint64_t(i) < size ? bytes[at + uint64_t(i)] : 0u);
    return v;
}
}

bool XmCutShort(const uint8_t* bytes, size_t size) {
    if (size < 60 || std::memcmp(bytes, kSignature, kSignatureLength) != 0 || Field(bytes, size, 58, 2) != 0x0104)
        return false;
    const uint32_t patterns = Field(bytes, size, 70, 2);
    const uint32_t instruments = Field(bytes, size, 72, 2);
    // The header's size counts from its own field at 60.
    uint64_t at = 60 + uint64_t(Field(bytes, size, 60, 4));
    // Each pattern: a header of its own stated length, the packed data's size at 7.
    // A header that starts at the end or past it is missing.
    for (uint32_t p = 0; p < patterns; p++) {
        if (at >= size) return true;
        at += uint64_t(Field(bytes, size, at, 4)) + Field(bytes, size, at + 7, 2);
    }
    // Each instrument: a header of its own stated length, with its sample count at 27 and the
    // size of each sample header at 29; then the sample headers, each starting with the length of
    // its sample's data in bytes; then that data.
    for (uint32_t i = 0; i < instruments; i++) {
        if (at >= size) return true;
        const uint32_t samples = Field(bytes, size, at + 27, 2);
        const uint32_t sampleHeader = samples ? Field(bytes, size, at + 29, 4) : 0;
        at += Field(bytes, size, at, 4);
        // ModPlug's 4-bit ADPCM samples (0xAD in the reserved byte): a 16-byte table, then half
        // a byte per sample.
        const auto sampleData = [&](uint64_t header) {
            const uint64_t length = Field(bytes, size, header, 4);
            return Field(bytes, size, header + 17, 1) == 0xAD ? 16 + (length + 1) / 2 : length;
        };
        uint64_t data = 0;
        if (sampleHeader == 0) {
            // Every sample header of the instrument is the same bytes: counted once, not walked
            // (65535 instruments of 65535 such samples would take billions of steps in place).
            if (samples) {
                if (at >= size) return true;
                data = samples * sampleData(at);
            }
        } else {
            // Each step moves on, and the walk ends at the file's end: no more steps than bytes.
            for (uint32_t s = 0; s < samples; s++, at += sampleHeader) {
                if (at >= size) return true;
                data += sampleData(at);
            }
        }
        at += data;
    }
    return at > size;
}

}
