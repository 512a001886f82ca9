#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "utils/lzari.h"
#include "utils/lzari_encoder.h"
#include "utils/wbusy.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Encode(const Bytes& text) { return LzariEncode(text.data(), text.size()); }

Bytes Decode(const Bytes& stream, size_t size, bool* ok = nullptr) {
    Bytes out(size + 1, 0xAB);   // one guard byte past the end
    wCompress d;
    d.Init();
    d.SetInput(stream.data(), stream.size());
    bool good = d.DecodeFileToBuf(reinterpret_cast<char*>(out.data()), int(size));
    if (ok) *ok = good;
    EXPECT_EQ(out[size], 0xAB) << "wrote past the unpacked length";
    out.pop_back();
    return out;
}

Bytes FromString(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::string Hex(const Bytes& b) {
    std::string s;
    char t[3];
    for (uint8_t c : b) {
        std::snprintf(t, sizeof t, "%02X", c);
        s += t;
    }
    return s;
}

// Deterministic bytes with a skewed distribution and repeats, so the coder sees matches,
// literals and enough symbols to rescale its model many times.
Bytes Generated(size_t size, uint32_t seed) {
    Bytes out;
    uint32_t x = seed;
    while (out.size() < size) {
        x = x * 214013u + 2531011u;
        uint32_t v = (x >> 16) & 32767;
        if (v % 5 == 0 && out.size() > 100) {
            size_t back = 1 + v % 90, n = 3 + v % 70;
            for (size_t k = 0; k < n && out.size() < size; k++)
                out.push_back(out[out.size() - back]);
        } else {
            out.push_back(uint8_t(v % 7 == 0 ? v >> 7 : 'a' + v % 20));
        }
    }
    return out;
}

}

// Streams of the classic coder, for texts whose coding is known.
TEST(Lzari, MatchesKnownStreams) {
    struct Case { const char* text; const char* stream; } cases[] = {
        {"a", "B040"},
        {"abc", "B0A8C200"},
        {"Hello, World!\n", "C508972974F896E2F5CE5FA37F8CC0"},
    };
    for (const Case& c : cases) {
        Bytes text = FromString(c.text);
        EXPECT_EQ(Hex(Encode(text)), c.stream) << c.text;
        std::vector<uint8_t> stream;
        for (size_t i = 0; c.stream[i]; i += 2)
            stream.push_back(uint8_t(std::stoi(std::string(c.stream + i, 2), nullptr, 16)));
        EXPECT_EQ(Decode(stream, text.size()), text) << c.text;
    }
}

TEST(Lzari, RoundTripsEdgeTexts) {
    std::string letters;
    for (int i = 0; i < 5000; i++) letters += char('a' + (i * 7 + i / 13) % 26);
    std::vector<Bytes> texts = {
        Bytes(), FromString("x"), FromString("abc"), FromString(letters.substr(0, 60)),
        FromString(letters.substr(0, 61)), FromString(letters), Bytes(10000, ' '),
        Bytes(3000, 0), Generated(200 * 1024, 7), Generated(70000, 99),
    };
    Bytes all;
    for (int i = 0; i < 256; i++) all.push_back(uint8_t(i));
    texts.push_back(all);
    for (const Bytes& text : texts) {
        Bytes stream = Encode(text);
        if (text.empty()) {
            EXPECT_TRUE(stream.empty());
        }
        bool ok = false;
        EXPECT_EQ(Decode(stream, text.size(), &ok), text) << "size " << text.size();
        EXPECT_TRUE(ok);
    }
}

TEST(Lzari, TwoStreamsBackToBackDecodeAsAlone) {
    Bytes a = Generated(40000, 1), b = FromString("second entry, second entry, second");
    Bytes sa = Encode(a), sb = Encode(b);
    Bytes file = sa;
    file.insert(file.end(), sb.begin(), sb.end());
    std::FILE* f = std::tmpfile();
    ASSERT_TRUE(f);
    std::fwrite(file.data(), 1, file.size(), f);
    for (int pass = 0; pass < 2; pass++) {
        const Bytes& want = pass ? b : a;
        std::fseek(f, pass ? long(sa.size()) : 0, SEEK_SET);
        Bytes out(want.size());
        wCompress d;
        d.Init();
        d.SetInput(f, pass ? sb.size() : sa.size());
        EXPECT_TRUE(d.DecodeFileToBuf(reinterpret_cast<char*>(out.data()), int(out.size())));
        EXPECT_EQ(out, want);
    }
    std::fclose(f);
}

// Damaged streams: whatever the bytes, the decoder ends and never writes past the length.
TEST(Lzari, DamagedStreamsStayInBounds) {
    Bytes text = Generated(5000, 3);
    Bytes stream = Encode(text);
    Bytes truncated(stream.begin(), stream.begin() + stream.size() / 3);
    Decode(truncated, text.size());
    Decode(Bytes(), 1000);
    uint32_t x = 5;
    for (int round = 0; round < 200; round++) {
        Bytes garbage(1 + round * 3);
        for (uint8_t& g : garbage) g = uint8_t((x = x * 1103515245u + 12345u) >> 24);
        Decode(garbage, 1 + round * 37);
        Bytes flipped = stream;
        flipped[round % flipped.size()] ^= uint8_t(1 + round);
        Decode(flipped, text.size());
    }
}

// A stream told a longer text than it codes runs out of bytes: past its end and the coder's
// look-ahead, the decoder reports it instead of decoding on, whether it reads memory or a stream
// bounded by its entry's size with more bytes behind it.
TEST(Lzari, AStreamThatRunsOutIsReported) {
    for (const Bytes& text : {FromString("some text"), Generated(5000, 3)}) {
        Bytes stream = Encode(text);
        bool ok = true;
        Decode(stream, text.size() + 200, &ok);
        EXPECT_FALSE(ok) << "memory, size " << text.size();

        Bytes file = stream;
        file.insert(file.end(), 100000, 0xFF);
        std::FILE* f = std::tmpfile();
        ASSERT_TRUE(f);
        std::fwrite(file.data(), 1, file.size(), f);
        std::rewind(f);
        Bytes out(text.size() + 200);
        wCompress d;
        d.Init();
        d.SetInput(f, stream.size());
        EXPECT_FALSE(d.DecodeFileToBuf(reinterpret_cast<char*>(out.data()), int(out.size())))
            << "stream, size " << text.size();
        EXPECT_TRUE(std::equal(text.begin(), text.end(), out.begin()));
        std::fclose(f);
    }
}

TEST(Lzari, MatchPastTheEndIsReported) {
    // Ten spaces code as one match of ten into the ring's initial spaces; told the text is
    // 5 bytes long, the decoder must stop before the match overruns.
    Bytes stream = Encode(Bytes(10, ' '));
    bool ok = true;
    Decode(stream, 5, &ok);
    EXPECT_FALSE(ok);
}

// A large entry takes seconds to decode: the decoder looks at the busy work (the loading screen's
// reading of Escape and a closed window) after each megabyte, and when told to stop it ends the
// program as the registered end says (here: a throw), leaving nothing half decoded to a reader.
TEST(Lzari, DecodingLetsTheLoadingScreenReadItsMessages) {
    const size_t size = (5u << 20) + 123;
    const Bytes text(size, 'q');   // a few bytes of stream for megabytes
    const Bytes stream = Encode(text);
    static int calls, stopAt;
    struct Ended {};
    SetBusyHandler([] { return ++calls == stopAt; });
    SetBusyEnd([] { throw Ended{}; });
    struct Case { int stopAt; int calls; bool ended; } cases[] = {
        {-1, 5, false},   // never asked to stop: a look after each whole megabyte
        {2, 2, true},     // asked at the second look: the decoding ends there
    };
    for (const Case& c : cases) {
        calls = 0;
        stopAt = c.stopAt;
        bool ended = false, decoded = false;
        try {
            decoded = Decode(stream, size) == text;
        } catch (const Ended&) {
            ended = true;
        }
        EXPECT_EQ(calls, c.calls) << c.stopAt;
        EXPECT_EQ(ended, c.ended) << c.stopAt;
        EXPECT_EQ(decoded, !c.ended) << c.stopAt;
    }
    SetBusyHandler(nullptr);
    SetBusyEnd(nullptr);
}
