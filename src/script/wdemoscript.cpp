#include "script/wdemoscript.h"

#include "gfx/wsurface16.h"
#include "script/wdemopartie.h"
#include "script/wglbscript.h"
#include "script/wnumber.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"

wDemoScript::wDemoScript() {
    // A new script starts from a clean context: nothing of another script's parts or objects.
    glb = wGlbScript();
    glb.script = this;
    t = new wNumberObject;
    t->source.reset(new wConstNumber(0.0f));
    t->wDemoObject::Init(&noevent, &noevent, "t");
    t->initialised = true;
    t->keyword = "Number";
    default_ = new wSurface32Object;
    default_->wDemoObject::Init(&noevent, &noevent, "default");
    default_->initialised = true;
    default_->keyword = "Surface32";
}

wDemoScript::~wDemoScript() {
    // Whatever the context still points at in this script must not outlive it, even when
    // another script is current now.
    if (glb.script == this) glb = wGlbScript();
    for (wCellule<wDemoPartie*>* c = parties.head; c; c = c->Suivant)
        if (glb.partie == c->data) glb.partie = nullptr;
    for (wDemoObject* obj : owned)
        if (glb.objet == obj) glb.objet = nullptr;
    // The frame is not ours: detach it before anything else goes.
    default_->surface.width = default_->surface.height = 0;
    default_->surface.bits = nullptr;
    for (wCellule<wDemoPartie*>* c = parties.head; c; c = c->Suivant) delete c->data;
    parties.Kill();
    // The built-ins share the member noevent, which is not theirs to delete.
    t->debut = t->fin = nullptr;
    default_->debut = default_->fin = nullptr;
    std::vector<wDemoObject*> objects;
    objects.swap(owned);
    for (wDemoObject* obj : objects) delete obj;
}

void wDemoScript::Run(wSurface32* dest, float time) {
    glb.script = this;
    glb.time = time;
    t->value = time;
    if (parties.head) {
        if (!commence) {
            wDemoPartie* first = parties.head->data;
            if (first->debut && first->debut->Detect()) {
                commence = true;
                CurrentPart = first;
                CurrentPartCell = parties.head;
                first->debtime = time;
            }
        } else if (CurrentPartCell->Suivant) {
            wDemoPartie* next = CurrentPartCell->Suivant->data;
            if (next->debut && next->debut->Detect()) {
                CurrentPartCell = CurrentPartCell->Suivant;
                CurrentPart = next;
                next->debtime = time;
            }
        }
    }
    glb.partie = CurrentPart;
    t->value = time;
    wSurface32& s = default_->surface;
    s.width = dest->width;
    s.height = dest->height;
    s.pitch = dest->pitch;
    s.bits = dest->bits;
    if (CurrentPart) CurrentPart->Run(dest, time);
}
