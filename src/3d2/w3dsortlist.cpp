#include <cstddef>
#include <cstdint>
#include "3d2/w3dgeneral.h"
#include "utils/werreur.h"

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

bool w3dItemSortList::Lock() {
    if (locked) return false;
    locked = 1;
    NbItem = 0;
    trie = 0;
    return true;
}

void w3dItemSortList::Unlock() { locked = 0; }

void w3dItemSortList::AddItem(w3dItem* item) {
    if (NbItem >= nbmax) wErreur("void w3dItemSortList::AddItem(w3dItem *item)");
    tab[NbItem].key = item->key;
    tab[NbItem].item = item;
    NbItem++;
}

namespace {
// One stable counting pass on the byte of the key at bit shift.
template <int shift>
void CountingPass(w3dItemSort* out, const w3dItemSort* in, int num) {
    int count[257] = {};
    for (int i = 0; i < num; i++) count[((uint32_t(in[i].key) >> shift) & 255) + 1]++;
    for (int b = 0; b < 256; b++) count[b + 1] += count[b];
    for (int i = 0; i < num; i++) out[count[(uint32_t(in[i].key) >> shift) & 255]++] = in[i];
}
}  // namespace

void w3dItemSortList::wSort0(w3dItemSort* r, const w3dItemSort* t, int num) { CountingPass<0>(r, t, num); }
void w3dItemSortList::wSort8(w3dItemSort* r, const w3dItemSort* t, int num) { CountingPass<8>(r, t, num); }
void w3dItemSortList::wSort16(w3dItemSort* r, const w3dItemSort* t, int num) { CountingPass<16>(r, t, num); }

void w3dItemSortList::Sort() {
    wSort0(tab2, tab, NbItem);
    wSort8(tab, tab2, NbItem);
    wSort16(tab2, tab, NbItem);
    trie = 1;
}

void w3dItemSortList::Draw() {
    const w3dItemSort* order = trie == 1 ? tab2 : tab;
    for (int i = NbItem - 1; i >= 0; i--) order[i].item->RenderFunc(order[i].item);
}
