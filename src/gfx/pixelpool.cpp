/*
 * Keeps every surface pixel array in a map keyed by its address, with its allocation serial and
 * slot count, and charges each one to the machine's memory. While a Scope lives, its arrays and
 * any Shares also count against its pixel budget. When the Scope ends, it frees every array whose
 * serial is at or after its first. A Share records the id of the scope it took from, so a later
 * scope is never credited with it.
 */
#include "gfx/pixelpool.h"
#include "utils/newarray.h"
#include "utils/werreur.h"
#include "utils/wmemory.h"

#include <unordered_map>

namespace pixelpool {

namespace {
struct Array {
    unsigned long long serial;   // allocation order
    size_t count;
};

// Never destroyed: arrays must outlive every global surface.
std::unordered_map<wPixel32*, Array>& Arrays() {
    static auto* arrays = new std::unordered_map<wPixel32*, Array>;
    return *arrays;
}

unsigned long long nextSerial = 0;
unsigned long long nextScopeId = 1;   // 0: no scope
Scope* scope = nullptr;

// A zero-pixel request still gets one slot, so Allocate(0) takes 1 pixel from the budget.
size_t Slots(size_t count) { return count ? count : 1; }

void Free(wPixel32* pixels, size_t slots) {
    delete[] pixels;
    MemoryGive(slots * sizeof(wPixel32));
}
}

wPixel32* Allocate(size_t count) {
    if (count > kMaxPixels) wErreur("wSurface32 : taille trop grande");
    if (scope && Slots(count) > scope->budget - scope->inUse) OutOfMemory("wSurface32");
    MemoryTake(Slots(count) * sizeof(wPixel32), "wSurface32");
    wPixel32* p = NewArray<wPixel32>(Slots(count), "wSurface32");
    Arrays()[p] = Array{nextSerial++, Slots(count)};
    if (scope) scope->inUse += Slots(count);
    return p;
}

void Release(wPixel32* pixels) {
    auto it = pixels ? Arrays().find(pixels) : Arrays().end();
    if (it == Arrays().end()) return;
    // Arrays allocated before the scope began were never added to inUse, so only those with serial
    // >= first are subtracted.
    if (scope && it->second.serial >= scope->first) scope->inUse -= it->second.count;
    const size_t slots = it->second.count;
    Arrays().erase(it);
    Free(pixels, slots);
}

size_t Live() { return Arrays().size(); }

Scope::Scope(size_t _budget) : budget(_budget), first(nextSerial), id(nextScopeId++) {
    if (scope) wErreur("pixelpool::Scope", "Scopes do not nest");
    scope = this;
}

Scope::~Scope() {
    // Cleared first, so a Share given back after this point finds no scope to credit.
    scope = nullptr;
    for (auto it = Arrays().begin(); it != Arrays().end();) {
        if (it->second.serial >= first) {
            Free(it->first, it->second.count);
            it = Arrays().erase(it);
        } else {
            ++it;
        }
    }
}

bool Share::Take(size_t pixels) {
    Give();
    if (!scope) return true;
    if (pixels > scope->budget - scope->inUse) return false;
    scope->inUse += pixels;
    taken = pixels;
    scopeId = scope->id;
    return true;
}

void Share::Give() {
    if (scope && scope->id == scopeId) scope->inUse -= taken;
    taken = 0;
    scopeId = 0;
}

}
