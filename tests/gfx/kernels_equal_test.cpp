// Every row kernel's SSE2 form against its portable reference, bit for bit: random rows of every
// length from 0 to 70 at every alignment, rows that overlap, and every (source, destination,
// level) of the blends.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "gfx/kernels_add.h"
#include "gfx/kernels_blend.h"
#include "gfx/kernels_copy.h"
#include "gfx/kernels_fill.h"
#include "gfx/kernels_gradient.h"
#include "gfx/kernels_prod.h"
#include "gfx/kernels_trail.h"
#include "gfx/transparence.h"
#include "support/random_buffers.h"

namespace {
// Built once and only read below; the LUT, blend and sprite tests take their level tables from
// here.
const wTransparence tables;

// One call of a row kernel, in its reference (ref = true) or SSE2 form.
using RowCall = std::function<void(bool ref, wPixel32* dst, const wPixel32* src, const uint8_t* lut, int n)>;

// Two of every three bytes are the blue byte of an EdgyPixels pixel seeded by seed + i, and every
// third (i % 3 == 0) is the top byte of a TestRandom draw; for example, i = 0 and 3 come from
// TestRandom and i = 1 and 2 from EdgyPixels.
std::vector<uint8_t> Levels(size_t n, uint32_t seed) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; i++) {
        auto p = EdgyPixels(1, seed + uint32_t(i));
        v[i] = (i % 3) ? p[0].b : uint8_t(TestRandom(seed) >> 24);
    }
    return v;
}

// Compares four bytes per pixel over a's length, so callers pass two vectors of the same size.
bool SameBytes(const std::vector<wPixel32>& a, const std::vector<wPixel32>& b) {
    return std::memcmp(a.data(), b.data(), a.size() * 4) == 0;
}

// Runs both forms from identical buffers and compares all 80 pixels, not just the n written, so a
// store before the offset or past the end of the row shows up as a difference.
void ExpectSameOnRandomRows(const RowCall& call) {
    // The largest index reached is offset 3 plus length 70, i.e. 73, which stays inside 80 pixels.
    const size_t kPad = 80;
    for (int n = 0; n <= 70; n++)
        for (int off = 0; off < 4; off++) {
            // The seed is unique per (n, off) because off < 4 < 16, and it is never zero; for
            // example, n = 2 and off = 1 give 34.
            uint32_t seed = uint32_t(n * 16 + off + 1);
            // Bit 0 of n picks an edgy or random destination and bit 1 does the same for the
            // source, so all four mixes recur every four lengths.
            auto dref = (n & 1) ? EdgyPixels(kPad, seed) : RandomPixels(kPad, seed);
            auto src = (n & 2) ? EdgyPixels(kPad, seed * 7) : RandomPixels(kPad, seed * 7);
            auto lut = Levels(kPad, seed * 13);
            auto dsse = dref;
            // The source is shifted the opposite way to the destination: off 0 pairs with source
            // offset 3, off 3 with 0. Source and destination therefore sit at different alignments
            // except at off 1 and 2 … and the level bytes follow the source.
            int srcOff = 3 - off;
            call(true, dref.data() + off, src.data() + srcOff, lut.data() + srcOff, n);
            call(false, dsse.data() + off, src.data() + srcOff, lut.data() + srcOff, n);
            ASSERT_TRUE(SameBytes(dref, dsse)) << "n=" << n << " offset=" << off;
        }
}

// Source and destination inside one buffer: both forms must give what the reference gives on
// a separate copy of the source (memmove semantics).
void ExpectMemmoveOnOverlap(const RowCall& call) {
    // Negative shifts put the destination before the source and positive ones after it; 0 is in
    // place. The small shifts overlap within a four-pixel block, while 17 overlaps only on longer
    // rows.
    const int shifts[] = {-9, -4, -1, 0, 1, 3, 4, 5, 17};
    for (int n : {1, 7, 16, 33, 64, 70})
        for (int shift : shifts) {
            // 130 pixels hold the widest case: source 20..89 and destination 11..106.
            auto buf = RandomPixels(130, uint32_t(n * 31 + shift + 50));
            auto lut = Levels(130, uint32_t(n + 3));
            int srcAt = 20, dstAt = 20 + shift;
            // The expected result is the reference run on a detached copy of the source, so it
            // involves no overlap at all.
            std::vector<wPixel32> want = buf;
            std::vector<wPixel32> srcCopy(buf.begin() + srcAt, buf.begin() + srcAt + n);
            call(true, want.data() + dstAt, srcCopy.data(), lut.data() + srcAt, n);
            // The reference form itself is checked as well, so it too must read the source as it
            // was before any write.
            for (bool ref : {true, false}) {
                auto got = buf;
                call(ref, got.data() + dstAt, got.data() + srcAt, lut.data() + srcAt, n);
                ASSERT_TRUE(SameBytes(want, got)) << (ref ? "ref" : "sse2") << " n=" << n << " shift=" << shift;
            }
        }
}

// readsSource selects the kernels that enter the overlap test; the others are only tried on random
// rows.
struct Kernel {
    const char* name;
    RowCall call;
    bool readsSource;
};

const uint64_t kWeight1 = Calcl(200, 3, 255, 77), kWeight2 = 0xFFFF00800001FFFFull;   // odd words on purpose
const uint64_t kDecay = 0x00000000101F0203ull;

// Each entry derives every argument from s, l and n alone, so the ref and SSE2 calls in one test
// case see the same inputs.
std::vector<Kernel> Kernels() {
    return {
        {"CopyRow", [](bool r, wPixel32* d, const wPixel32* s, const uint8_t*, int n) {
             r ? CopyRow_ref(d, s, n) : CopyRow_sse2(d, s, n);
         }, true},
        {"CopyMaskRow", [](bool r, wPixel32* d, const wPixel32* s, const uint8_t*, int n) {
             // The key is the source's own first pixel, so some pixels match.
             wPixel32 key = n ? s[n / 2] : wPixel32{0, 0, 0, 0};
             r ? CopyMaskRow_ref(d, s, n, key) : CopyMaskRow_sse2(d, s, n, key);
         }, true},
        {"LimiteRow", [](bool r, wPixel32* d, const wPixel32*, const uint8_t* l, int n) {
             // The levels are reduced in a private copy, because the shared lut is passed
             // unchanged to both forms and must not differ between the two calls.
             std::vector<uint8_t> v(l, l + n);
             for (int i = 0; i < n; i++) v[i] = uint8_t(v[i] % 100);   // reach both bands often
             wPixel32 c1{1, 2, 3, 4}, c2{250, 251, 252, 253};
             r ? LimiteRow_ref(d, v.data(), n, c1, c2) : LimiteRow_sse2(d, v.data(), n, c1, c2);
         }, false},
        {"FillRow", [](bool r, wPixel32* d, const wPixel32*, const uint8_t*, int n) {
             r ? FillRow_ref(d, wPixel32{9, 8, 7, 6}, n) : FillRow_sse2(d, wPixel32{9, 8, 7, 6}, n);
         }, false},
        {"AddsRow", [](bool r, wPixel32* d, const wPixel32* s, const uint8_t*, int n) {
             r ? AddsRow_ref(d, s, n) : AddsRow_sse2(d, s, n);
         }, true},
        {"AddsColorRow", [](bool r, wPixel32* d, const wPixel32*, const uint8_t*, int n) {
             wPixel32 c{200, 1, 128, 255};
             r ? AddsColorRow_ref(d, c, n) : AddsColorRow_sse2(d, c, n);
         }, false},
        {"AddsColumn", [](bool r, wPixel32* d, const wPixel32* s, const uint8_t*, int n) {
             // Strides 2 and 1 over the first half of the buffers; the other sign walks back.
             int m = n / 3;
             r ? AddsColumn_ref(d, s, m, 2, 1) : AddsColumn_sse2(d, s, m, 2, 1);
             r ? AddsColumn_ref(d + 2 * m + 1, s + m, m, -1, 1) : AddsColumn_sse2(d + 2 * m + 1, s + m, m, -1, 1);
         }, false},
        {"AddsBytesRow", [](bool r, wPixel32* d, const wPixel32* s, const uint8_t*, int n) {
             // The byte view starts the destination one byte and the source two bytes into their
             // pixels, so neither is pixel-aligned. The length 4n - 3, clamped at 0, ends the
             // destination at byte 4n - 2 of the row; n = 1 gives a single byte.
             auto* db = reinterpret_cast<uint8_t*>(d);
             auto* sb = reinterpret_cast<const uint8_t*>(s);
             r ? AddsBytesRow_ref(db + 1, sb + 2, n * 4 - 3 > 0 ? n * 4 - 3 : 0)
               : AddsBytesRow_sse2(db + 1, sb + 2, n * 4 - 3 > 0 ? n * 4 - 3 : 0);
         }, false},
        {"ProdRow", [](bool r, wPixel32* d, const wPixel32* s, const uint8_t*, int n) {
             r ? ProdRow_ref(d, s, n) : ProdRow_sse2(d, s, n);
         }, true},
        {"TraineeAddsRow", [](bool r, wPixel32* d, const wPixel32*, const uint8_t*, int n) {
             // The trail kernels work on the destination in place, with kDecay passed by address.
             r ? TraineeAddsRow_ref(d, n, &kDecay) : TraineeAddsRow_sse2(d, n, &kDecay);
         }, false},
        {"TraineeOrRow", [](bool r, wPixel32* d, const wPixel32*, const uint8_t*, int n) {
             r ? TraineeOrRow_ref(d, n, &kDecay) : TraineeOrRow_sse2(d, n, &kDecay);
         }, false},
        {"GradientColumn", [](bool r, wPixel32* d, const wPixel32* s, const uint8_t*, int n) {
             // For n > 0 the factor grows with the source's blue byte, from 1/n up to 1/n +
             // 255/64. At n = 0 the count is 0, and 0.7 is passed only so that both calls get the
             // same argument.
             float f = n ? 1.0f / float(n) + float(s[0].b) / 64.0f : 0.7f;   // S from 0 to past 65535
             // Half the length at stride 2 keeps the last write inside the row: n = 70 gives 35
             // writes, the last at d + 68.
             int count = n / 2;
             r ? GradientColumn_ref(d, s[1], s[2], count, 2, f) : GradientColumn_sse2(d, s[1], s[2], count, 2, f);
         }, false},
        {"TransparenceRow", [](bool r, wPixel32* d, const wPixel32* s, const uint8_t*, int n) {
             r ? TransparenceRow_ref(d, s, n, kWeight1, kWeight2) : TransparenceRow_sse2(d, s, n, kWeight1, kWeight2);
         }, true},
        {"TransparenceLutRow", [](bool r, wPixel32* d, const wPixel32* s, const uint8_t* l, int n) {
             r ? TransparenceLutRow_ref(d, s, l, tables.tabLevel, tables.tabInvLevel, n)
               : TransparenceLutRow_sse2(d, s, l, tables.tabLevel, tables.tabInvLevel, n);
         }, true},
        {"TransparenceLutRow/odd tables", [](bool r, wPixel32* d, const wPixel32* s, const uint8_t* l, int n) {
             // The static table is built on the first call and reused, so both forms and every
             // length use the same random entries, whose high 32 bits come from the earlier of two
             // draws. Agreement then cannot rest on the regular contents of tabLevel.
             static std::vector<uint64_t> t1 = [] {
                 std::vector<uint64_t> t(256);
                 uint32_t st = 5;
                 for (auto& e : t) e = uint64_t(TestRandom(st)) << 32 | TestRandom(st);
                 return t;
             }();
             r ? TransparenceLutRow_ref(d, s, l, t1.data(), tables.tabSigned, n)
               : TransparenceLutRow_sse2(d, s, l, t1.data(), tables.tabSigned, n);
         }, true},
        {"TransparenceAddsRow", [](bool r, wPixel32* d, const wPixel32* s, const uint8_t*, int n) {
             // The weight alternates with the parity of n, so both weights are met across the
             // lengths.
             uint64_t k = (n & 1) ? kWeight1 : kWeight2;
             r ? TransparenceAddsRow_ref(d, s, n, k) : TransparenceAddsRow_sse2(d, s, n, k);
         }, true},
        {"SpriteRow", [](bool r, wPixel32* d, const wPixel32* s, const uint8_t* l, int n) {
             // n % 5 cycles through the extreme levels 0 and 255 and three in between.
             const uint8_t levels[] = {0, 1, 128, 200, 255};
             uint8_t level = levels[n % 5];
             r ? SpriteRow_ref(d, s, l, tables.tabSigned, n, level) : SpriteRow_sse2(d, s, l, tables.tabSigned, n, level);
         }, true},
        {"SpriteRow/mixed bytes", [](bool r, wPixel32* d, const wPixel32* s, const uint8_t* l, int n) {
             // Entries whose bytes differ decide byte by byte.
             static std::vector<uint64_t> t = [] {
                 std::vector<uint64_t> v(256);
                 uint32_t st = 11;
                 for (auto& e : v) e = uint64_t(TestRandom(st)) << 32 | TestRandom(st);
                 return v;
             }();
             r ? SpriteRow_ref(d, s, l, t.data(), n, 77) : SpriteRow_sse2(d, s, l, t.data(), n, 77);
         }, true},
    };
}
}  // namespace

// An ASSERT failing inside the helper only leaves the helper, so the loop still moves on to the
// next kernel. SCOPED_TRACE names the kernel in the failure message.
TEST(KernelsEqual, ReferenceAndSse2AgreeOnRandomRows) {
    for (const Kernel& k : Kernels()) {
        SCOPED_TRACE(k.name);
        ExpectSameOnRandomRows(k.call);
    }
}

TEST(KernelsEqual, OverlappingRowsBehaveAsMemmove) {
    for (const Kernel& k : Kernels()) {
        if (!k.readsSource) continue;
        SCOPED_TRACE(k.name);
        ExpectMemmoveOnOverlap(k.call);
    }
}

namespace {
// Byte k of pixel j carries the pair c = 4j + k: source c >> 8, destination c & 255.
void AllPairs(std::vector<wPixel32>& src, std::vector<wPixel32>& dst) {
    // 16384 pixels of four bytes give 65536 bytes, one per pair. For example, c = 0x1234 is byte 0
    // of pixel 1165, with source 18 and destination 52.
    src.resize(16384);
    dst.resize(16384);
    auto* s = reinterpret_cast<uint8_t*>(src.data());
    auto* d = reinterpret_cast<uint8_t*>(dst.data());
    for (int c = 0; c < 65536; c++) {
        s[c] = uint8_t(c >> 8);
        d[c] = uint8_t(c & 255);
    }
}

// Reports only the first wrong byte and then returns, so one bad level yields one message rather
// than thousands.
template <class Formula>
void ExpectEveryByte(const std::vector<wPixel32>& out, int level, Formula formula) {
    auto* o = reinterpret_cast<const uint8_t*>(out.data());
    for (int c = 0; c < 65536; c++) {
        int want = formula(c >> 8, c & 255);
        if (o[c] != want) {
            ADD_FAILURE() << "level " << level << " s=" << (c >> 8) << " d=" << (c & 255) << " gives " << int(o[c])
                          << ", want " << want;
            return;
        }
    }
}
}  // namespace

// For each level L, both forms of all three blends must match an integer formula for every source
// and destination byte. For example, L = 255 with s = 255 and d = 0 gives 65025 >> 8 = 254, not
// 255.
TEST(KernelsEqual, BlendsAreExactForEverySourceDestinationAndLevel) {
    std::vector<wPixel32> src, dst;
    AllPairs(src, dst);
    std::vector<uint8_t> lut(16384);
    for (int L = 0; L < 256; L++) {
        // The destination weight is the level entry at 255 - L, matching the d * (255 - L) term of
        // the formula.
        const uint64_t k1 = tables.tabLevel[L], k2 = tables.tabLevel[255 - L];
        // Every mask byte is L, so the LUT blend is held to the same formula as the direct blend.
        std::fill(lut.begin(), lut.end(), uint8_t(L));
        for (bool ref : {false, true}) {
            auto out = dst;
            ref ? TransparenceRow_ref(out.data(), src.data(), 16384, k1, k2)
                : TransparenceRow_sse2(out.data(), src.data(), 16384, k1, k2);
            ExpectEveryByte(out, L, [L](int s, int d) { return (s * L + d * (255 - L)) >> 8; });

            // out is reset from dst before each blend, so each one starts from the untouched
            // destination.
            out = dst;
            ref ? TransparenceLutRow_ref(out.data(), src.data(), lut.data(), tables.tabLevel, tables.tabInvLevel, 16384)
                : TransparenceLutRow_sse2(out.data(), src.data(), lut.data(), tables.tabLevel, tables.tabInvLevel, 16384);
            ExpectEveryByte(out, L, [L](int s, int d) { return (s * L + d * (255 - L)) >> 8; });

            out = dst;
            ref ? TransparenceAddsRow_ref(out.data(), src.data(), 16384, k1)
                : TransparenceAddsRow_sse2(out.data(), src.data(), 16384, k1);
            // Only the source is weighted, and the sum saturates: L = 128, s = 200 and d = 100
            // give 100 + 100 = 200, while d = 250 gives 255.
            ExpectEveryByte(out, L, [L](int s, int d) { return std::min(255, d + ((s * L) >> 8)); });
        }
    }
}

// Mask byte a equals a, so a single 256-pixel row covers every mask value. Pixel a must be the
// source exactly when a >= level, compared as whole words: level 0 takes every pixel, and level
// 255 takes only a = 255.
TEST(KernelsEqual, SpriteTakesTheSourceExactlyWhereTheMaskReachesTheLevel) {
    std::vector<wPixel32> src(256), dst(256);
    std::vector<uint8_t> mask(256);
    for (int a = 0; a < 256; a++) {
        src[a] = wPixel32{1, 2, 3, 4};
        dst[a] = wPixel32{9, 9, 9, 9};
        mask[a] = uint8_t(a);
    }
    for (int level = 0; level < 256; level++)
        for (bool ref : {false, true}) {
            auto out = dst;
            ref ? SpriteRow_ref(out.data(), src.data(), mask.data(), tables.tabSigned, 256, uint8_t(level))
                : SpriteRow_sse2(out.data(), src.data(), mask.data(), tables.tabSigned, 256, uint8_t(level));
            for (int a = 0; a < 256; a++)
                ASSERT_EQ(out[a].Word(), (a >= level ? src[a] : dst[a]).Word()) << "level " << level << " a " << a;
        }
}

// The arguments are pixels, pitch, rows, row length and decay. A pitch of n + 3 leaves three gap
// pixels per row, and 10 pitches hold up to 9 rows with room to spare. Comparing the whole buffer
// checks the gaps and the unused rows too.
TEST(KernelsEqual, TrailBlocksMatchTheirReferences) {
    // Blocks of every height around the four rows trailed together, with rows cut at every
    // length around the blocks of four pixels; the pitch leaves a gap after each row that must
    // stay as it was.
    using Block = void (*)(wPixel32*, long, int, int, const uint64_t*);
    const struct {
        const char* name;
        Block ref, sse2;
    } kinds[] = {{"TraineeAddsRows", TraineeAddsRows_ref, TraineeAddsRows_sse2},
                 {"TraineeOrRows", TraineeOrRows_ref, TraineeOrRows_sse2}};
    for (const auto& kind : kinds)
        for (int rows = 0; rows <= 9; rows++)
            for (int n : {0, 1, 3, 4, 5, 8, 11, 37}) {
                const long pitch = n + 3;
                // n stays below 64, so each (rows, n) pair gets its own seed.
                uint32_t seed = uint32_t(rows * 64 + n + 1);
                auto a = (rows & 1) ? EdgyPixels(size_t(pitch) * 10, seed) : RandomPixels(size_t(pitch) * 10, seed);
                auto b = a;
                kind.ref(a.data(), pitch, rows, n, &kDecay);
                kind.sse2(b.data(), pitch, rows, n, &kDecay);
                ASSERT_TRUE(SameBytes(a, b)) << kind.name << " rows=" << rows << " n=" << n;
            }
}

// The lit byte value 1 + (r >> 5) % 255 lies in 1..255 and is never zero, so a lit pixel is never
// black; its position (r >> 3) & 3 may be any of the four bytes.
TEST(KernelsEqual, AddedLightSkipsOnlyWhatIsBlack) {
    // Sources mostly black, lit here and there by a single byte (any of the four) or a run, so
    // that every block of pixels the fast form may pass over as black is met both wholly black
    // and with one lit byte at each place.
    for (int n = 0; n <= 70; n++)
        for (int off = 0; off < 4; off++) {
            uint32_t s = uint32_t(n * 4 + off + 1);
            std::vector<wPixel32> src(80, wPixel32{0, 0, 0, 0});
            for (size_t i = 0; i < src.size(); i++) {
                const uint32_t r = TestRandom(s) >> 8;
                if (r % 5 == 0) {
                    uint8_t b[4] = {0, 0, 0, 0};
                    b[(r >> 3) & 3] = uint8_t(1 + (r >> 5) % 255);
                    std::memcpy(&src[i], b, 4);
                } else if (r % 23 == 1) {
                    // A run can carry random pixels up to 9 places ahead; later iterations may
                    // overwrite them in turn.
                    for (size_t j = i; j < src.size() && j < i + 9; j++) src[j] = wPixel32::FromWord(TestRandom(s));
                }
            }
            auto dref = EdgyPixels(80, s), dsse = dref;
            // The level changes with n and off, so the comparison is not tied to a single weight.
            const uint64_t k = tables.tabLevel[(n * 37 + off) & 255];
            TransparenceAddsRow_ref(dref.data() + off, src.data() + 3 - off, n, k);
            TransparenceAddsRow_sse2(dsse.data() + off, src.data() + 3 - off, n, k);
            ASSERT_TRUE(SameBytes(dref, dsse)) << "n=" << n << " offset=" << off;
        }
}

TEST(KernelsEqual, ColumnRunsSideBySideMatchTheirReference) {
    // Runs in distinct columns of all lengths (none, one shorter than the others, the longest
    // last), down and up the destination, from a source read down its columns or along a row.
    const int W = 40, H = 34;
    // Up to 17 runs, each in its own column.
    for (int count = 0; count <= 17; count++)
        for (int dstStride : {W, -W})
            for (int srcStride : {W, 1}) {
                // The seed mixes the count with both stride choices; count * 8 leaves room for the
                // four stride combinations.
                uint32_t s = uint32_t(count * 8 + (dstStride > 0) * 2 + (srcStride == 1) + 1);
                const auto src = RandomPixels(size_t(W) * H, s);
                auto dref = EdgyPixels(size_t(W) * H, s * 3), dsse = dref;
                std::vector<AddsRun> ref(static_cast<size_t>(count)), sse(static_cast<size_t>(count));
                for (int c = 0; c < count; c++) {
                    // Since 7 and 40 share no factor, c * 7 mod 40 differs for every c below 40,
                    // so the columns are distinct.
                    const int column = (c * 7 + count) % W;   // distinct for count <= W
                    const int n = int(TestRandom(s) % 31);
                    // Run lengths stay at most 30, below H = 34. Going down, a run starts at a row
                    // of at most H - n - 1 and ends by row H - 2; going up, it starts at row n or
                    // lower and ends at row 1 or higher.
                    const int row = dstStride > 0 ? int(TestRandom(s) % uint32_t(H - n)) : H - 1 - int(TestRandom(s) % uint32_t(H - n));
                    // A row-wise source starts below W * H - n, so n pixels fit. A column source
                    // starts at the column itself, and with n ≤ 30 it stays within the 34 rows.
                    const int from = srcStride == 1 ? int(TestRandom(s) % uint32_t(W * H - n)) : column;
                    ref[size_t(c)] = {dref.data() + row * W + column, src.data() + from, n};
                    sse[size_t(c)] = {dsse.data() + row * W + column, src.data() + from, n};
                }
                AddsColumns_ref(ref.data(), count, dstStride, srcStride);
                AddsColumns_sse2(sse.data(), count, dstStride, srcStride);
                ASSERT_TRUE(SameBytes(dref, dsse)) << count << " runs, strides " << dstStride << " " << srcStride;
            }
}
