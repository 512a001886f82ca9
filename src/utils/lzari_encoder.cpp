/*
 * Compresses a byte buffer into an LZARI stream. A one-shot Encoder pulls input through NextByte
 * into a 4096-byte ring with a look-ahead window, and finds the longest earlier match with binary
 * trees, one per first byte. Each step codes either a literal or a length symbol plus a distance,
 * through the adaptive Model and an arithmetic coder whose bits PutBit packs into out, most
 * significant first. RunLiterals skips the ring and trees and codes every byte as a character.
 * Both paths must finish with EncodeEnd.
 */
#include "utils/lzari_encoder.h"

#include "utils/lzari_model.h"

#include <memory>

using namespace lzari;

namespace {

// One past the last ring position, so lson and dad have a slot here that absorbs writes made
// through an empty child.
const int kNil = kRingSize;   // "no node" in the search tree

class Encoder {
public:
    Encoder(const uint8_t* text, size_t size) : src(text), srcEnd(text + size) {}
    std::vector<uint8_t> Run();
    std::vector<uint8_t> RunLiterals();

private:
    int NextByte() { return src < srcEnd ? *src++ : -1; }

    // Match search: a binary tree over the strings starting at each ring position.
    void InitTree();
    void InsertNode(int r);
    void DeleteNode(int p);

    // Arithmetic coding.
    void PutBit(int bit);
    void Output(int bit);
    void Narrow(uint32_t cumHigh, uint32_t cumLow, uint32_t total);
    void EncodeChar(int ch);
    void EncodePosition(int position);
    void EncodeEnd();

    const uint8_t* src;
    const uint8_t* srcEnd;
    std::vector<uint8_t> out;

    // The ring with a mirror of its first kMaxMatch - 1 bytes, so keys read straight through.
    uint8_t textBuf[kRingSize + kMaxMatch - 1] = {};
    int lson[kRingSize + 1];
    // Slots kRingSize + 1 + b are the roots of the tree of strings starting with byte b; only
    // their rson is used.
    int rson[kRingSize + 257];
    int dad[kRingSize + 1];
    // Set by InsertNode: the distance back to the longest match found, and its length.
    int matchPosition = 0, matchLength = 0;

    Model model;
    // The coder's interval in 17-bit units; shifts counts pending bits from middle-half scalings,
    // which the next output bit settles.
    uint32_t low = 0, high = kQ4;
    int shifts = 0;
    // The byte being filled and the mask of its next bit.
    uint32_t bitBuffer = 0, bitMask = 128;
};

void Encoder::InitTree() {
    for (int i = kRingSize + 1; i <= kRingSize + 256; i++) rson[i] = kNil;
    for (int i = 0; i < kRingSize; i++) dad[i] = kNil;
}

void Encoder::InsertNode(int r) {
    int cmp = 1;
    const uint8_t* key = &textBuf[r];
    // The first byte picks the root, so comparisons against nodes start at the second byte.
    int p = kRingSize + 1 + key[0];
    rson[r] = lson[r] = kNil;
    matchLength = 0;
    for (;;) {
        if (cmp >= 0) {
            if (rson[p] != kNil) {
                p = rson[p];
            } else {
                rson[p] = r;
                dad[r] = p;
                return;
            }
        } else {
            if (lson[p] != kNil) {
                p = lson[p];
            } else {
                lson[p] = r;
                dad[r] = p;
                return;
            }
        }
        int i;
        for (i = 1; i < kMaxMatch; i++)
            if ((cmp = key[i] - textBuf[p + i]) != 0) break;
        // Only matches longer than kThreshold count, and among equal lengths the nearer one wins.
        // Example: r = 10, p = 4090 gives (10 - 4090) & 4095 = 16.
        if (i > kThreshold) {
            if (i > matchLength) {
                matchPosition = (r - p) & (kRingSize - 1);
                if ((matchLength = i) >= kMaxMatch) break;
            } else if (i == matchLength) {
                int temp = (r - p) & (kRingSize - 1);
                if (temp < matchPosition) matchPosition = temp;
            }
        }
    }
    // A full-length match: r takes p's place in the tree.
    dad[r] = dad[p];
    lson[r] = lson[p];
    rson[r] = rson[p];
    dad[lson[p]] = r;
    dad[rson[p]] = r;
    if (rson[dad[p]] == p)
        rson[dad[p]] = r;
    else
        lson[dad[p]] = r;
    // p leaves the tree, and DeleteNode then skips it because its dad is kNil.
    dad[p] = kNil;
}

void Encoder::DeleteNode(int p) {
    // Positions not in the tree, whether replaced by a full match or never inserted since
    // InitTree, have dad kNil.
    if (dad[p] == kNil) return;
    int q;
    if (rson[p] == kNil) {
        q = lson[p];
    } else if (lson[p] == kNil) {
        q = rson[p];
    } else {
        // Two children: q becomes p's predecessor, the rightmost node of the left subtree, and q's
        // own left subtree takes q's old place.
        q = lson[p];
        if (rson[q] != kNil) {
            do {
                q = rson[q];
            } while (rson[q] != kNil);
            rson[dad[q]] = lson[q];
            dad[lson[q]] = dad[q];
            lson[q] = lson[p];
            dad[lson[p]] = q;
        }
        rson[q] = rson[p];
        dad[rson[p]] = q;
    }
    dad[q] = dad[p];
    if (rson[dad[p]] == p)
        rson[dad[p]] = q;
    else
        lson[dad[p]] = q;
    dad[p] = kNil;
}

void Encoder::PutBit(int bit) {
    if (bit) bitBuffer |= bitMask;
    if ((bitMask >>= 1) == 0) {
        out.push_back(uint8_t(bitBuffer));
        bitBuffer = 0;
        bitMask = 128;
    }
}

void Encoder::Output(int bit) {
    PutBit(bit);
    // Pending bits from the middle-half case come out as the opposite of bit.
    for (; shifts > 0; shifts--) PutBit(!bit);
}

// cumHigh is the larger bound, because cumulative counts fall as the symbol index rises. Each pass
// doubles the interval after either sending a settled top bit or centring one that straddles the
// middle, and it stops once the interval straddles kQ2 and reaches past kQ1 or kQ3.
void Encoder::Narrow(uint32_t cumHigh, uint32_t cumLow, uint32_t total) {
    uint32_t range = high - low;
    high = low + range * cumHigh / total;
    low += range * cumLow / total;
    for (;;) {
        if (high <= kQ2) {
            Output(0);
        } else if (low >= kQ2) {
            Output(1);
            low -= kQ2;
            high -= kQ2;
        } else if (low >= kQ1 && high <= kQ3) {
            shifts++;
            low -= kQ1;
            high -= kQ1;
        } else {
            break;
        }
        low += low;
        high += high;
    }
}

void Encoder::EncodeChar(int ch) {
    // Literal bytes are characters 0 to 255 and match lengths 3 to 60 are 256 to 313; charToSym
    // gives the character's current rank.
    int sym = model.charToSym[ch];
    Narrow(model.symCum[sym - 1], model.symCum[sym], model.symCum[0]);
    model.Update(sym);
}

void Encoder::EncodePosition(int position) {
    Narrow(model.positionCum[position], model.positionCum[position + 1], model.positionCum[0]);
}

void Encoder::EncodeEnd() {
    shifts++;
    // The added shift makes this bit and its complement name the quarter that holds the interval.
    Output(low < kQ1 ? 0 : 1);
    for (int i = 0; i < 7; i++) PutBit(0);   // flush the last byte
}

std::vector<uint8_t> Encoder::Run() {
    // Empty input gives an empty vector, without even the ending bits.
    if (src == srcEnd) return out;
    model.Start();
    InitTree();
    int s = 0, r = kRingStart;
    // Matches may reach back into this fill of spaces before any text has been written.
    for (int i = s; i < r; i++) textBuf[i] = ' ';
    int len, c;
    // Up to kMaxMatch bytes of look-ahead go in from position 4036; len is how many were read.
    for (len = 0; len < kMaxMatch && (c = NextByte()) != -1; len++) textBuf[r + len] = uint8_t(c);
    // Inserts the 60 fill strings just before r, and then r itself, which leaves the first match
    // in matchLength.
    for (int i = 1; i <= kMaxMatch; i++) InsertNode(r - i);
    InsertNode(r);
    do {
        // Near the end of the input the look-ahead is shorter than a stored match.
        if (matchLength > len) matchLength = len;
        // A short match costs more than the byte, so one literal is coded and the window moves by
        // 1.
        if (matchLength <= kThreshold) {
            matchLength = 1;
            EncodeChar(textBuf[r]);
        } else {
            EncodeChar(255 - kThreshold + matchLength);
            // The distance is sent minus one.
            EncodePosition(matchPosition - 1);
        }
        int lastMatchLength = matchLength;
        int i;
        // For each coded byte, the oldest string at s is dropped before its byte is overwritten,
        // and the new string at r is inserted, which also finds the next match.
        for (i = 0; i < lastMatchLength && (c = NextByte()) != -1; i++) {
            DeleteNode(s);
            textBuf[s] = uint8_t(c);
            // The mirror lets the comparisons in InsertNode read up to kMaxMatch - 1 bytes past
            // the ring's end without wrapping.
            if (s < kMaxMatch - 1) textBuf[s + kRingSize] = uint8_t(c);
            s = (s + 1) & (kRingSize - 1);
            r = (r + 1) & (kRingSize - 1);
            InsertNode(r);
        }
        // Input exhausted: the window still slides, and len shrinks until the loop ends at 0.
        while (i++ < lastMatchLength) {
            DeleteNode(s);
            s = (s + 1) & (kRingSize - 1);
            r = (r + 1) & (kRingSize - 1);
            if (--len) InsertNode(r);
        }
    } while (len > 0);
    EncodeEnd();
    return out;
}

std::vector<uint8_t> Encoder::RunLiterals() {
    if (src == srcEnd) return out;
    model.Start();
    for (int c; (c = NextByte()) != -1;) EncodeChar(c);
    EncodeEnd();
    return out;
}

}

std::vector<uint8_t> LzariEncode(const uint8_t* text, size_t size) {
    auto encoder = std::make_unique<Encoder>(text, size);   // about 70 KB of state
    return encoder->Run();
}

std::vector<uint8_t> LzariEncodeLiterals(const uint8_t* text, size_t size) {
    auto encoder = std::make_unique<Encoder>(text, size);
    return encoder->RunLiterals();
}
