#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "3d2/w3dgeneral.h"
#include "utils/wbudgets.h"
#include "utils/werreur.h"
#include "utils/wwhere.h"

void w3dItemSortList::Init(int n) {
    nbmax = n;
    tab = new w3dItemSort[size_t(n)];
    tab2 = new w3dItemSort[size_t(n)];
}

void w3dItemSortList::Kill() {
    delete[] tab;
    delete[] tab2;
    tab = nullptr;
    tab2 = nullptr;
}

namespace {
int lockedLists = 0;   // lists locked now
}

bool w3dItemSortList::Lock() {
    if (locked) return false;
    locked = 1;
    lockedLists++;
    NbItem = 0;
    trie = 0;
    return true;
}

void w3dItemSortList::Unlock() {
    if (!locked) return;
    locked = 0;
    if (--lockedLists == 0) w3dMeshPoly::ReleaseRetired();
}

bool w3dItemSortList::AnyLocked() { return lockedLists > 0; }

void w3dItemSortList::AddItem(w3dItem* item) {
    if (NbItem >= nbmax) {
        wWhereNote note("a scene draws at most " + std::to_string(nbmax) +
                        " triangles a frame: lower the counts of its objects (a Plaque has 2 x nbx x Nby)");
        wErreur("void w3dItemSortList::AddItem(w3dItem *item)");
    }
    tab[NbItem].key = item->key;
    tab[NbItem].item = item;
    NbItem++;
}

namespace {
inline uint32_t Byte(const w3dItemSort& e, int shift) { return (uint32_t(e.key) >> shift) & 255; }

// count[b + 1] = the number of keys whose byte at shift is b.
void Histogram(int (&count)[257], const w3dItemSort* in, int num, int shift) {
    for (int i = 0; i < num; i++) count[Byte(in[i], shift) + 1]++;
}

// One stable counting pass on the byte at shift, from its histogram.
void Scatter(w3dItemSort* out, const w3dItemSort* in, int num, int shift, int (&count)[257]) {
    for (int b = 0; b < 256; b++) count[b + 1] += count[b];
    for (int i = 0; i < num; i++) out[count[Byte(in[i], shift)]++] = in[i];
}

template <int shift>
void CountingPass(w3dItemSort* out, const w3dItemSort* in, int num) {
    int count[257] = {};
    Histogram(count, in, num, shift);
    Scatter(out, in, num, shift, count);
}
}  // namespace

void w3dItemSortList::wSort0(w3dItemSort* r, const w3dItemSort* t, int num) { CountingPass<0>(r, t, num); }
void w3dItemSortList::wSort8(w3dItemSort* r, const w3dItemSort* t, int num) { CountingPass<8>(r, t, num); }
void w3dItemSortList::wSort16(w3dItemSort* r, const w3dItemSort* t, int num) { CountingPass<16>(r, t, num); }

// The three passes of wSort0, wSort8 and wSort16 (tab to tab2, back, and to tab2 again), their
// histograms taken in one read of the list. A pass whose byte is the same in every key keeps
// the order: it is a plain copy (the depth keys of a scene seldom reach their second byte).
void w3dItemSortList::Sort() {
    trie = 1;
    if (NbItem <= 0) return;
    int count[3][257] = {};
    for (int i = 0; i < NbItem; i++)
        for (int p = 0; p < 3; p++) count[p][Byte(tab[i], 8 * p) + 1]++;
    w3dItemSort* from = tab;
    w3dItemSort* to = tab2;
    for (int p = 0; p < 3; p++) {
        bool oneByte = false;
        for (int b = 1; b <= 256; b++) oneByte = oneByte || count[p][b] == NbItem;
        if (oneByte)
            std::memcpy(to, from, sizeof(w3dItemSort) * size_t(NbItem));
        else
            Scatter(to, from, NbItem, 8 * p, count[p]);
        std::swap(from, to);
    }
}

void w3dItemSortList::Draw() {
    const w3dItemSort* order = trie == 1 ? tab2 : tab;
    for (int i = NbItem - 1; i >= 0; i--) order[i].item->RenderFunc(order[i].item);
    engineWork.triangles += NbItem;
}
