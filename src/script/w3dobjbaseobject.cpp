#include "script/w3dobjbaseobject.h"

#include <string>

#include "3d2/w3dobject.h"
#include "script/w3dmvtobject.h"
#include "script/w3drenduobject.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wreaders.h"
#include "utils/ftoi.h"
#include "utils/werreur.h"
#include "utils/wwhere.h"

namespace {
// A construction number: brought up to date once, then only its value counts.
wNumberObject* Read(wListParam& l, const char* c, float& out) {
    wNumberObject* n = l.GetNumber(c);
    n->Run();
    out = n->value;
    return n;
}
wNumberObject* Read(wListParam& l, const char* c, int& out) {
    float v;
    wNumberObject* n = Read(l, c, v);
    out = FtoI(v);
    return n;
}

// A plate of no cells draws nothing (negative counts are fatal when it is built). Its size makes
// no frame slow: a scene draws at most a hundred thousand triangles a frame, in a few ms.
void PlateCounts(int nbx, int nby) {
    if ((nbx == 0 && nby >= 0) || (nby == 0 && nbx >= 0))
        ScriptWarning("nbx=" + std::to_string(nbx) + " and Nby=" + std::to_string(nby) +
                      ": the plate has no cell, so nothing is drawn");
}
}

w3dObjBaseObject::w3dObjBaseObject() = default;
w3dObjBaseObject::~w3dObjBaseObject() = default;

void w3dObjBaseObject::Init(wListParam& l) {
    wDemoObject::Init(l);
    Mvt = l.Get3dMvt("Mvt");
    const char* type = l.FindParam("type");
    if (!type) wErreur(name.c_str(), "Type de l'objet3d non specifie");

    // The mesh of a polygon node lives in its rendu's list; a rendu that built no list (not
    // "poly") has nothing to give.
    auto PolyList = [&](w3dRenduObject* r) {
        if (!r->list || r->list->Is() != 0)
            wErreur(name.c_str(), "rendu de type non polygone pour un objet polygone");
        return static_cast<w3dRenduListPoly*>(r->list.get());
    };
    // Every kind that the type begins with is built in turn and the last one stays.
    auto Keep = [&](w3dObjectBase* n) { node.reset(n); };

    if (!MotCle(type, "Test")) {
        auto* n = new w3dObjectPolyTest;
        Keep(n);
        r0 = l.Get3dRendu("r0");
        n->rendu = PolyList(r0);
    }
    if (!MotCle(type, "Sph")) {
        auto* n = new w3dObjectPolySph;
        Keep(n);
        c1 = Read(l, "c1", n->c1);
        c2 = Read(l, "c2", n->c2);
        c3 = Read(l, "c3", n->c3);
        c4 = Read(l, "c4", n->c4);
        c5 = Read(l, "c5", n->c5);
        c6 = Read(l, "c6", n->c6);
        init = Read(l, "init", n->init);
        stop = Read(l, "stop", n->stop);
        bevel = Read(l, "bevel", n->bevel);
        r0 = l.Get3dRendu("r0");
        n->rendu = PolyList(r0);
    }
    if (!MotCle(type, "Plaque")) {
        auto* n = new w3dObjectPolyPlaque;
        Keep(n);
        typecoeff = l.GetfNumber("typecoeff");
        if (typecoeff) {
            typecoeff->Run();
            n->typecoeff = FtoI(typecoeff->value);
        }
        dir = Read(l, "dir", n->dir);
        nbx = Read(l, "nbx", n->nbxValue);
        Nby = Read(l, "Nby", n->NbyValue);
        n->nbx = FtoI(n->nbxValue);
        n->Nby = FtoI(n->NbyValue);
        PlateCounts(n->nbx, n->Nby);
        posx = Read(l, "posx", n->posx);
        posy = Read(l, "posy", n->posy);
        posz = Read(l, "posz", n->posz);
        t1 = Read(l, "t1", n->t1);
        t2 = Read(l, "t2", n->t2);
        bevel = Read(l, "bevel", n->bevel);
        r0 = l.Get3dRendu("r0");
        n->rendu = PolyList(r0);
    }
    if (!MotCle(type, "Sphere")) {
        auto* n = new w3dObjectSphere;
        Keep(n);
        r0 = l.Get3dRendu("r0");
        n->rendu = PolyList(r0);
    }
    if (!MotCle(type, "Cube")) {
        auto* n = new w3dObjectCube;
        Keep(n);
        r0 = l.Get3dRendu("r0");
        n->rendu = PolyList(r0);
    }
    if (!MotCle(type, "Metaball")) {
        auto* n = new w3dObjectMetaball;
        Keep(n);
        mode = Read(l, "mode", n->mode);
        r0 = l.Get3dRendu("r0");
        r1 = l.Get3dRendu("r1");
        n->rendu = PolyList(r0);
        n->rendu1 = PolyList(r1);
    }
    if (!MotCle(type, "Null")) Keep(new w3dObjectNull);
    // A type of no known kind would leave a node that every frame and every child reaches.
    if (!node) wErreur(name.c_str(), "Type de l'objet3d non specifie");
    node->where = wWherePlace::Here();

    pere = l.Getf3dObj("pere");
    if (pere) pere->node->children.AddLast(node.get());
    initialised = true;
}

void w3dObjBaseObject::Run() { Mvt->Calcule(node->local, node->localNormal); }
