/*
 * Init reads the nine animated numbers of a movement from a parameter list by name, and each
 * Calcule hands their current values to the matrix's lwcalcule as rotation, translation and scale
 * vectors.
 */
#include "script/w3dmvtobject.h"

#include "math/matrice.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"

void w3dmvtObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    rx = list.GetNumber("rx");
    ry = list.GetNumber("ry");
    rz = list.GetNumber("rz");
    tx = list.GetNumber("tx");
    ty = list.GetNumber("ty");
    tz = list.GetNumber("tz");
    sx = list.GetNumber("sx");
    sy = list.GetNumber("sy");
    sz = list.GetNumber("sz");
    initialised = true;
}

// Init must run first: the nine pointers start null, and both forms dereference each one.
void w3dmvtObject::Calcule(matrice& m) const {
    m.lwcalcule(vector(rx->value, ry->value, rz->value), vector(tx->value, ty->value, tz->value),
                vector(sx->value, sy->value, sz->value));
}

void w3dmvtObject::Calcule(matrice& m, matrice& normal) const {
    m.lwcalcule(vector(rx->value, ry->value, rz->value), vector(tx->value, ty->value, tz->value),
                vector(sx->value, sy->value, sz->value), normal);
}
