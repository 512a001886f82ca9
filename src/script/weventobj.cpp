/*
 * Holds one event parsed by ReadEvent from the val parameter; Init deletes any earlier event
 * first, and the destructor deletes the held one.
 */
#include "script/weventobj.h"

#include "script/wlistparam.h"
#include "script/wreadevent.h"
#include "utils/werreur.h"

eventobj::~eventobj() { delete event; }

void eventobj::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* val = list.FindParam("val");
    if (!val) wErreur("valeur du parametre non specifie");
    const char* p = val;
    delete event;
    event = ReadEvent(p).release();
    initialised = true;
}
