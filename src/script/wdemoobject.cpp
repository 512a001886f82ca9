/*
 * Holds what every script object shares: its events, name, time, destination and the place the
 * script declares it. The constructor gives a new object the current script's time and hands it to
 * that script. The event Init then names it and notes its place. The list Init reads the two
 * parameters every object understands.
 */
#include "script/wdemoobject.h"

#include <utility>

#include "script/wdemoscript.h"
#include "script/wevent.h"
#include "script/wglbscript.h"
#include "script/wlistparam.h"

wDemoObject::wDemoObject() {
    if (glb.script) {
        time = glb.script->t;
        // With no current script the object is adopted by none and keeps a null time.
        glb.script->Adopt(this);
    }
}

wDemoObject::~wDemoObject() {
    delete debut;
    delete fin;
}

void wDemoObject::Init(wDemoEvent* _debut, wDemoEvent* _fin, const std::string& _name) {
    debut = _debut;
    fin = _fin;
    name = _name;
    wWherePlace here = wWherePlace::Here();
    placeParam = here.param;
    // Built-ins have neither a line nor an object, so their place stays null.
    if (here.hasLine || here.hasObject) place = SharedPlace(std::move(here));
}

void wDemoObject::Init(wListParam& list) {
    // Each is read only when present, so the time given by the constructor stays otherwise.
    if (list.FindParami("dest") != -1) dest = list.GetfSurface32("dest");
    if (list.FindParami("time") != -1) time = list.GetfNumber("time");
}

void wDemoObject::InitVal(const char* val) {
    wListParam list;
    list.Init(100);
    list.Add("val", val);
    list.madeFrom = keyword;
    Init(list);
}

wDemoEffect::wDemoEffect() {
    if (glb.script) dest = glb.script->default_;
}
