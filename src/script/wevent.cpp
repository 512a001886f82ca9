/*
 * Holds the Detect of each event kind and CopyEvent, which rebuilds an event from its Is() code.
 * Every Detect goes through the base Latch, so an event fires on the first call where its
 * condition holds and never again.
 */
#include "script/wevent.h"

#include "demo/win/mainwnd.h"
#include "script/wgestionevent.h"
#include "script/wglbscript.h"
#include "zik/zik.h"

bool wZikEvent::Detect() {
    if (detected || !zik.playing || !gestionevent) return false;
    // Null cells are skipped, and the first sync byte equal to num latches.
    for (wCellule<uint8_t*>* c = gestionevent->syncs.head; c; c = c->Suivant)
        if (c->data && *c->data == num) return Latch(true);
    return false;
}

// Example with pos=3, row=10: position 3 row 10 gives false, position 3 row 11 gives true, and
// position 4 row 0 gives true.
bool wPosRowEvent::Detect() {
    int p = int(zik.position), r = int(zik.row);
    return Latch((p == pos && r > row) || p > pos);
}

bool wTimeEvent::Detect() { return Latch(time < glb.time); }

bool wClicEvent::Detect() {
    switch (button) {
    case 0: return Latch(mouse.right != 0);
    case 1: return Latch(mouse.left != 0);
    case 2: return Latch(mouse.middle != 0);
    default: return false;
    }
}

// An unknown Is() code returns null before anything is allocated; copying the latch keeps an event
// that has fired fired in its copy.
wDemoEvent* CopyEvent(const wDemoEvent* src) {
    if (!src) return nullptr;
    wDemoEvent* copy = nullptr;
    switch (src->Is()) {
    case 0: copy = new wNoEvent; break;
    case 1: {
        auto* e = new wZikEvent;
        e->num = static_cast<const wZikEvent*>(src)->num;
        copy = e;
        break;
    }
    case 2: {
        auto* e = new wPosRowEvent;
        const auto* s = static_cast<const wPosRowEvent*>(src);
        e->Init(s->pos, s->row);
        copy = e;
        break;
    }
    case 3: {
        auto* e = new wTimeEvent;
        e->time = static_cast<const wTimeEvent*>(src)->time;
        copy = e;
        break;
    }
    case 4: {
        auto* e = new wClicEvent;
        e->button = static_cast<const wClicEvent*>(src)->button;
        copy = e;
        break;
    }
    default: return nullptr;
    }
    copy->detected = src->detected;
    return copy;
}
