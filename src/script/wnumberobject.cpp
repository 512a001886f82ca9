#include "script/wnumberobject.h"

#include <string>

#include "script/wevent.h"
#include "script/weventobj.h"
#include "script/wlistparam.h"
#include "script/wreaders.h"
#include "utils/werreur.h"

void wNumberObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* val = list.FindParam("val");
    if (!val) wErreur("valeur du parametre non specifie");
    if (!MotCle(val, "equ(")) {
        const char* p = val + 4;
        source = std::make_unique<wEquNumber>(ReadUntil(p, ')').c_str());
    } else if (!MotCle(val, "mousex")) {
        source = std::make_unique<wMouseNumber>(0);
    } else if (!MotCle(val, "mousey")) {
        source = std::make_unique<wMouseNumber>(1);
    } else if (!MotCle(val, "bezierx(")) {
        const char* p = val + 8;
        source = std::make_unique<wBezierxNumber>(ReadUntil(p, ')').c_str());
    } else if (!MotCle(val, "beziery(")) {
        const char* p = val + 8;
        source = std::make_unique<wBezieryNumber>(ReadUntil(p, ')').c_str());
    } else if (!MotCle(val, "spline")) {
        // "spline" has always meant the vertical mouse position.
        source = std::make_unique<wMouseNumber>(1);
    } else {
        std::string word = ReadWord(val);
        auto c = std::make_unique<wConstNumber>(word.c_str());
        value = c->value;
        source = std::move(c);
    }
    event = list.GetfEvent("event");
    if (event) num = list.GetNumber("num");
    initialised = true;
}

void wNumberObject::Run() {
    if (event && !switched) {
        if (event->event->Detect()) {
            switched = true;
            value = num->value;
            return;
        }
    } else if (switched) {
        value = num->value;
        return;
    }
    value = source->Run(time ? time->value : 0.0f);
}
