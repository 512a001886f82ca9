#include "script/w3dobjbaseobject.h"

#include <string>
#include <vector>

#include "3d2/w3dobject.h"
#include "script/w3dmvtobject.h"
#include "script/wcounts.h"
#include "script/wdeclarationhints.h"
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

// The types an Object3d is built as (a type begins with one of them).
const std::vector<std::string> kTypes = {"Test", "Sph", "Plaque", "Sphere", "Cube", "Metaball", "Null"};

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
    if (!type) {
        wWhereNote note("the type is missing: an Object3d's type is " + OrList(kTypes));
        wErreur(name.c_str(), "Type de l'objet3d non specifie");
    }

    // The mesh of a polygon node lives in its rendu's list; a rendu that built no list (not
    // "poly") has nothing to give.
    auto PolyList = [&](w3dRenduObject* r) {
        if (!r->list || r->list->Is() != 0) {
            wWhereNote note("the rendu " + EscapeText(r->name) + " is of type=" + EscapeText(r->typeText) +
                            ", which builds no mesh: write type=poly on its line");
            wErreur(name.c_str(), "rendu de type non polygone pour un objet polygone");
        }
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
        if (n->mode < 0 || n->mode > 4)
            ScriptWarning("mode=" + NumberText(mode->value) + ": a metaball's mode is 0 to 4; any other draws nothing");
        r0 = l.Get3dRendu("r0");
        r1 = l.Get3dRendu("r1");
        n->rendu = PolyList(r0);
        n->rendu1 = PolyList(r1);
    }
    if (!MotCle(type, "Null")) Keep(new w3dObjectNull);
    // A type of no known kind would leave a node that every frame and every child reaches.
    if (!node) {
        const char* p = type;
        const std::string word = ReadWord(p);
        const std::vector<std::string> near = Nearest(word, kTypes);
        wWhereNote note("\"" + EscapeText(type) + "\" is no Object3d type: " +
                        (near.empty() ? "the types are " + OrList(kTypes) : "did you mean " + OrList(near) + "?"));
        wErreur(name.c_str(), "Type de l'objet3d non specifie");
    }
    node->where = wWherePlace::Here();

    // A movement that scales every axis by 0 draws the node and its children at one point.
    if (Mvt->sx->Constant() && Mvt->sy->Constant() && Mvt->sz->Constant() && Mvt->sx->value == 0 &&
        Mvt->sy->value == 0 && Mvt->sz->value == 0)
        ScriptWarning("Mvt=" + EscapeText(Mvt->name) + " scales sx, sy and sz by 0: the object (and what hangs from "
                      "it) shrinks to a point, so nothing of it is drawn");
    pere = l.Getf3dObj("pere");
    if (pere) pere->node->children.AddLast(node.get());
    initialised = true;
}

void w3dObjBaseObject::Run() { Mvt->Calcule(node->local, node->localNormal); }
