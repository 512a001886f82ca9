#include "script/wlistparam.h"

#include <cstdio>
#include <set>
#include <string>

#include "script/w3dmvtobject.h"
#include "script/w3dobjbaseobject.h"
#include "script/w3drenduobject.h"
#include "script/wcolorobj.h"
#include "script/wdemopartie.h"
#include "script/weventobj.h"
#include "script/wevent.h"
#include "script/wglbscript.h"
#include "script/wgridobject.h"
#include "script/wnumbernd.h"
#include "script/wnumberobject.h"
#include "script/wreaders.h"
#include "script/wstringobj.h"
#include "script/wsurfaceobject.h"
#include "utils/werreur.h"

const char* wListParam::recordPath = "List.txt";

namespace {
// The record files this run has started: the first record of a run starts its file afresh, so
// the file holds the current run's records only and does not grow from run to run.
std::set<std::string> startedRecords;
}

wListParam::~wListParam() {
    // The record: the entry count once more than there are entries, without line breaks.
    if (!recordPath) return;
    const bool started = startedRecords.count(recordPath) != 0;
    std::FILE* f = std::fopen(recordPath, started ? "a" : "w");
    if (!f) return;
    if (!started) startedRecords.insert(recordPath);
    std::fprintf(f, "iii=%d   CurNb=%d", 0, CurNb);
    for (int i = 0; i < CurNb; i++) std::fprintf(f, "iii=%d   CurNb=%d", i, CurNb);
    std::fclose(f);
}

void wListParam::Add(const char* nom, const char* valeur) {
    noms.emplace_back(nom);
    valeurs.emplace_back(valeur);
    CurNb++;
}

int wListParam::FindParami(const char* c) const {
    for (int i = 0; i < CurNb; i++)
        if (IEquals(noms[i].c_str(), c)) return i;
    return -1;
}

const char* wListParam::FindParam(const char* c) const {
    int i = FindParami(c);
    return i == -1 ? nullptr : valeurs[i].c_str();
}

wDemoParam* wListParam::CreateParam(TypeParam type) {
    switch (type) {
    case kTypeColor: return new Colorobj;
    case kTypeNumber: return new wNumberObject;
    case kTypeNumber2d: return new wNumber2dObject;
    case kTypeNumber3d: return new wNumber3dObject;
    case kTypeSurface32: return new wSurface32Object;
    case kTypeSurface8: return new wSurface8Object;
    case kTypeGrid: return new wGridObject;
    case kTypeString: return new stringobj;
    case kTypeEvent: return new eventobj;
    default: wErreur("création du parametre failed");
    }
}

wDemoObject* wListParam::Resolve(TypeParam type, int i, const char* c) {
    const char* text = valeurs[i].c_str();
    wDemoParam* obj = glb.partie ? glb.partie->FindParam(text) : nullptr;
    if (!obj) {
        obj = CreateParam(type);
        wDemoObject* owner = glb.objet;
        std::string name = (owner ? owner->name : std::string()) + c;
        obj->Init(CopyEvent(owner ? owner->debut : nullptr), CopyEvent(owner ? owner->fin : nullptr), name);
        obj->InitVal(text);
        if (glb.partie) glb.partie->AddFirst(obj);
    }
    if (obj->Is() != type) wErreur(text, "L'objet n'est pas du bon type");
    return obj;
}

wDemoObject* wListParam::Get(TypeParam type, const char* c) {
    int i = FindParami(c);
    if (i == -1) wErreur(c, "Le paramètre manque");
    return Resolve(type, i, c);
}

wDemoObject* wListParam::Getf(TypeParam type, const char* c) {
    int i = FindParami(c);
    if (i == -1) return nullptr;
    return Resolve(type, i, c);
}

wNumberObject* wListParam::GetNumber(const char* c) {
    return static_cast<wNumberObject*>(Get(kTypeNumber, c));
}
wNumberObject* wListParam::GetfNumber(const char* c) {
    return static_cast<wNumberObject*>(Getf(kTypeNumber, c));
}
wSurface32Object* wListParam::GetSurface32(const char* c) {
    return static_cast<wSurface32Object*>(Get(kTypeSurface32, c));
}
wSurface32Object* wListParam::GetfSurface32(const char* c) {
    return static_cast<wSurface32Object*>(Getf(kTypeSurface32, c));
}
wSurface8Object* wListParam::GetSurface8(const char* c) {
    return static_cast<wSurface8Object*>(Get(kTypeSurface8, c));
}
Colorobj* wListParam::GetColor(const char* c) {
    return static_cast<Colorobj*>(Get(kTypeColor, c));
}
wGridObject* wListParam::GetGrid(const char* c) {
    return static_cast<wGridObject*>(Get(kTypeGrid, c));
}
wNumber2dObject* wListParam::GetNumber2d(const char* c) {
    return static_cast<wNumber2dObject*>(Get(kTypeNumber2d, c));
}
eventobj* wListParam::GetfEvent(const char* c) {
    return static_cast<eventobj*>(Getf(kTypeEvent, c));
}
Colorobj* wListParam::GetfColor(const char* c) {
    return static_cast<Colorobj*>(Getf(kTypeColor, c));
}
stringobj* wListParam::GetfString(const char* c) {
    return static_cast<stringobj*>(Getf(kTypeString, c));
}
w3dmvtObject* wListParam::Get3dMvt(const char* c) {
    return static_cast<w3dmvtObject*>(Get(kType3dMvt, c));
}
w3dRenduObject* wListParam::Get3dRendu(const char* c) {
    return static_cast<w3dRenduObject*>(Get(kType3dRendu, c));
}
w3dObjBaseObject* wListParam::Get3dObj(const char* c) {
    return static_cast<w3dObjBaseObject*>(Get(kType3dObj, c));
}
w3dObjBaseObject* wListParam::Getf3dObj(const char* c) {
    return static_cast<w3dObjBaseObject*>(Getf(kType3dObj, c));
}
