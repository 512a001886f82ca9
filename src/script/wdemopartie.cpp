/*
 * Runs one part of the timeline each frame and keeps its objects in run order, with a lookup of
 * parameter objects by name that ignores case. Run switches each object on when its start event
 * fires and off when its end event fires. It sets t to the time since that object started, then
 * runs the object. AddFirst and AddLast keep the list and the lookup in step.
 */
#include "script/wdemopartie.h"

#include "script/wdemoobject.h"
#include "script/wdemoscript.h"
#include "script/wevent.h"
#include "script/wglbscript.h"
#include "script/wnumberobject.h"
#include "script/wreaders.h"
#include "script/wsurfaceobject.h"
#include "utils/wbudgets.h"
#include "utils/wwhere.h"

wDemoPartie::~wDemoPartie() { delete debut; }

void wDemoPartie::Run(wSurface32*, float time) {
    // clock counts from the frame on which the script made this part current. Example: the part
    // began at time 10 and an object started at clock 2, so at time 15 the clock is 5 and t is 3.
    float clock = time - debtime;
    glb.time = clock;
    wNumberObject* t = glb.script->t;
    for (wCellule<wDemoObject*>* c = objets.head; c; c = c->Suivant) {
        wDemoObject* obj = c->data;
        if (obj->actif) {
            // An object whose end fires is switched off and skipped in that same frame. Later
            // frames test its start event again.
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
        // A message the object raises names its line; a built-in has none, only its name.
        static const wWherePlace nowhere;
        wWhereObject where(obj->keyword, obj->name.c_str());
        wWhereAt at(obj->place ? *obj->place : nowhere, obj->placeParam.empty() ? nullptr : obj->placeParam.c_str());
        obj->Run();
        if (obj->dest) engineWork.filled += (long long)obj->dest->surface.width * obj->dest->surface.height;
    }
}

wDemoParam* wDemoPartie::FindParam(const char* name) {
    // AddFirst overwrites the entry and AddLast keeps an existing one, so each name maps to the
    // parameter nearest the front.
    auto it = firstParams.find(LowerCase(name));
    return it == firstParams.end() ? nullptr : it->second;
}

void wDemoPartie::AddFirst(wDemoObject* obj) {
    objets.AddFirst(new wCellule<wDemoObject*>(obj));
    if (obj->IsParam()) firstParams[LowerCase(obj->name.c_str())] = static_cast<wDemoParam*>(obj);
}

void wDemoPartie::AddLast(wDemoObject* obj) {
    objets.AddLast(obj);
    if (obj->IsParam()) firstParams.emplace(LowerCase(obj->name.c_str()), static_cast<wDemoParam*>(obj));
}
