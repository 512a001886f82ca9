#include "script/wdemopartie.h"

#include "script/wdemoobject.h"
#include "script/wdemoscript.h"
#include "script/wevent.h"
#include "script/wglbscript.h"
#include "script/wnumberobject.h"
#include "script/wreaders.h"

wDemoPartie::~wDemoPartie() { delete debut; }

void wDemoPartie::Run(wSurface32*, float time) {
    float clock = time - debtime;
    glb.time = clock;
    wNumberObject* t = glb.script->t;
    for (wCellule<wDemoObject*>* c = objets.head; c; c = c->Suivant) {
        wDemoObject* obj = c->data;
        if (obj->actif) {
            if (obj->fin && obj->fin->Detect()) {
                obj->actif = false;
                continue;
            }
        } else {
            if (!obj->debut || !obj->debut->Detect()) continue;
            obj->actif = true;
            obj->start = clock;
        }
        t->value = clock - obj->start;
        obj->Run();
    }
}

wDemoParam* wDemoPartie::FindParam(const char* name) {
    for (wCellule<wDemoObject*>* c = objets.head; c; c = c->Suivant)
        if (c->data->IsParam() && IEquals(c->data->name.c_str(), name))
            return static_cast<wDemoParam*>(c->data);
    return nullptr;
}
