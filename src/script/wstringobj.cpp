/*
 * Copies the object's "val" parameter into text, and ends the load with an error when "val" is
 * missing.
 */
#include "script/wstringobj.h"

#include "script/wlistparam.h"
#include "utils/werreur.h"

void stringobj::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* val = list.FindParam("val");
    if (!val) wErreur("valeur du parametre non specifie");
    text = val;
    initialised = true;
}
