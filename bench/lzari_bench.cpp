#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "utils/lzari.h"
#include "utils/lzari_encoder.h"

namespace {

// A megabyte of text-like bytes: words from a small vocabulary, the kind of entry a script
// or a spline file makes, with both literals and matches.
std::vector<uint8_t> TextLike(size_t size) {
    static const char* const words[] = {"partie ", "objet ", "fond(", "|gfx\\", "0.5 ", "\r\n",
                                        "tunnel ", "zoom:", "12 ", "fin "};
    std::vector<uint8_t> out;
    uint32_t x = 1;
    while (out.size() < size) {
        x = x * 214013u + 2531011u;
        const char* w = words[(x >> 16) % 10];
        while (*w && out.size() < size) out.push_back(uint8_t(*w++));
        if (((x >> 20) & 7) == 0 && out.size() < size) out.push_back(uint8_t(x >> 24));
    }
    return out;
}

void BM_LzariDecode1MB(benchmark::State& state) {
    const std::vector<uint8_t> text = TextLike(1 << 20);
    const std::vector<uint8_t> stream = LzariEncode(text.data(), text.size());
    std::vector<char> out(text.size());
    for (auto _ : state) {
        wCompress d;
        d.Init();
        d.SetInput(stream.data(), stream.size());
        d.DecodeFileToBuf(out.data(), int(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["ratio"] = double(text.size()) / double(stream.size());
}
BENCHMARK(BM_LzariDecode1MB)->Unit(benchmark::kMillisecond);

// The same megabyte into a buffer that grows with what decodes, as the packed data file does.
void BM_LzariDecodeGrowing1MB(benchmark::State& state) {
    const std::vector<uint8_t> text = TextLike(1 << 20);
    const std::vector<uint8_t> stream = LzariEncode(text.data(), text.size());
    for (auto _ : state) {
        wCompress d;
        d.Init();
        d.SetInput(stream.data(), stream.size());
        std::unique_ptr<char[]> out;
        wMemoryShare memory;
        d.DecodeGrowing(out, int(text.size()), memory, "bench");
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LzariDecodeGrowing1MB)->Unit(benchmark::kMillisecond);

}
