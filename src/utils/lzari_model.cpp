/*
 * The model is shared by both coding directions. Start fills an adaptive character table kept
 * sorted by falling frequency, plus a fixed table of positions weighted toward near distances.
 * Update is called once per coded character.
 */
#include "utils/lzari_model.h"

namespace lzari {

void Model::Start() {
    symCum[kCharCount] = 0;
    for (int sym = kCharCount; sym >= 1; sym--) {
        int ch = sym - 1;
        charToSym[ch] = sym;
        symToChar[sym] = ch;
        symFreq[sym] = 1;
        symCum[sym - 1] = symCum[sym] + symFreq[sym];
    }
    symFreq[0] = 0;
    positionCum[kRingSize] = 0;
    // Position i gets a share of 10000 / (i + 201): 49 for position 0 and 2 for position 4095.
    for (int i = kRingSize; i >= 1; i--)
        positionCum[i - 1] = positionCum[i] + 10000 / (i + 200);
}

void Model::Update(int sym) {
    // Halving, rounded up, keeps every frequency at 1 or more.
    if (symCum[0] >= kMaxCum) {
        uint32_t c = 0;
        for (int i = kCharCount; i > 0; i--) {
            symCum[i] = c;
            c += (symFreq[i] = (symFreq[i] + 1) >> 1);
        }
        symCum[0] = c;
    }
    int i = sym;
    while (symFreq[i] == symFreq[i - 1]) i--;   // stops at the sentinel at the latest
    // Swapping with the first symbol of equal frequency keeps the order falling after the
    // increment.
    if (i < sym) {
        int chI = symToChar[i];
        int chSym = symToChar[sym];
        symToChar[i] = chSym;
        symToChar[sym] = chI;
        charToSym[chI] = sym;
        charToSym[chSym] = i;
    }
    symFreq[i]++;
    while (--i >= 0) symCum[i]++;
}

}
