#include "script/w3dmvtobject.h"

#include <string>
#include <utility>

#include "math/matrice.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "utils/wwhere.h"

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
    // Two axes scaled to 0 leave a line, which no triangle covers.
    std::string zero;
    int zeros = 0;
    for (const auto& [n, param] : {std::pair{sx, "sx"}, std::pair{sy, "sy"}, std::pair{sz, "sz"}})
        if (n->Constant() && n->value == 0.0f) zero += (zeros++ ? " and " : "") + std::string(param) + "=0";
    if (zeros >= 2)
        ScriptWarning(zero + ": a movement that scales two axes to 0 flattens what it moves onto a line (or a point), "
                      "so nothing of it shows");
    initialised = true;
}

void w3dmvtObject::Calcule(matrice& m) const {
    m.lwcalcule(vector(rx->value, ry->value, rz->value), vector(tx->value, ty->value, tz->value),
                vector(sx->value, sy->value, sz->value));
}

void w3dmvtObject::Calcule(matrice& m, matrice& normal) const {
    m.lwcalcule(vector(rx->value, ry->value, rz->value), vector(tx->value, ty->value, tz->value),
                vector(sx->value, sy->value, sz->value), normal);
}
