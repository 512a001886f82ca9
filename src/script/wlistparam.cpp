#include "script/wlistparam.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "script/w3dmvtobject.h"
#include "script/w3dobjbaseobject.h"
#include "script/w3drenduobject.h"
#include "script/wcolorobj.h"
#include "script/wdeclarationhints.h"
#include "script/wdemopartie.h"
#include "script/wdemoscript.h"
#include "script/weventobj.h"
#include "script/wevent.h"
#include "script/wglbscript.h"
#include "script/wgridobject.h"
#include "script/wnumbernd.h"
#include "script/wnumberobject.h"
#include "script/wreaders.h"
#include "script/wstringobj.h"
#include "script/wsurfaceobject.h"
#include "platform/whole_file.h"
#include "utils/werreur.h"
#include "utils/wwhere.h"

const char* wListParam::recordPath = "List.txt";

namespace {
// The record being written: the file that StartRecord made, open until EndRecord, and the path
// it was made for.
std::FILE* record = nullptr;
std::string recordMadeFor;
}

namespace {
// A record that cannot be written costs the record only: one line says so, and why.
void RecordNotWritten(const char* path, int why) {
    std::fprintf(stderr, "%s not written: %s\n", path, why ? std::strerror(why) : "the write failed");
}
}

void wListParam::StartRecord() {
    EndRecord();
    if (!recordPath) return;
    // The record is a file of its own, never written through whatever had the name before (a
    // link to some other file would have that file overwritten): a new empty file renamed into
    // place, like the grab. The lists then append to it through the descriptor made with it, never
    // by the name (which anything may take in the meantime), and flush each record: a load ended
    // halfway, even by a signal that leaves no time to flush, keeps the records read so far.
    platform::WholeFile fresh(recordPath);
    record = fresh.CommitAndKeep(true);
    if (!record) {
        RecordNotWritten(recordPath, errno);
        return;
    }
    recordMadeFor = recordPath;
}

void wListParam::EndRecord() {
    if (record) std::fclose(record);
    record = nullptr;
    recordMadeFor.clear();
}

wListParam::~wListParam() {
    // The record: the entry count once more than there are entries, without line breaks. Only
    // into the record a load started, for the path it was started for.
    if (!recordPath || !record || recordMadeFor != recordPath) return;
    std::fprintf(record, "iii=%d   CurNb=%d", 0, CurNb);
    for (int i = 0; i < CurNb; i++) std::fprintf(record, "iii=%d   CurNb=%d", i, CurNb);
    // A full disk: said once, and the load goes on without its record.
    errno = 0;
    if (std::fflush(record) != 0 || std::ferror(record)) {
        RecordNotWritten(recordPath, errno);
        EndRecord();
    }
}

void wListParam::Add(const char* nom, const char* valeur) {
    noms.emplace_back(nom);
    valeurs.emplace_back(valeur);
    read.push_back(false);
    CurNb++;
}

int wListParam::FindParami(const char* c) const {
    // Entries may be filled in directly, without Add.
    if (read.size() < size_t(CurNb)) read.resize(size_t(CurNb));
    for (int i = 0; i < CurNb; i++)
        if (IEquals(noms[i].c_str(), c)) {
            read[i] = true;
            return i;
        }
    return -1;
}

std::vector<std::string> wListParam::Unread() const {
    std::vector<std::string> v;
    for (int i = 0; i < CurNb; i++)
        if (size_t(i) >= read.size() || !read[i]) v.push_back(noms[i]);
    return v;
}

const char* wListParam::FindParam(const char* c) const {
    int i = FindParami(c);
    return i == -1 ? nullptr : valeurs[i].c_str();
}

namespace {
// The script's word for a kind of value, as a message names it.
std::string KindName(TypeParam type) {
    switch (type) {
    case kTypeColor: return "a Color";
    case kTypeNumber: return "a Number";
    case kTypeNumber2d: return "a Number2d";
    case kTypeNumber3d: return "a Number3d";
    case kTypeSurface32: return "a Surface32";
    case kTypeSurface8: return "a Surface8";
    case kTypeGrid: return "a Grille";
    case kTypeString: return "a text";
    case kType3dMvt: return "a Mvt";
    case kType3dRendu: return "a rendu";
    case kType3dObj: return "an Object3d";
    case kTypeEvent: return "an Event";
    }
    return "another kind";
}

template <class T>
wDemoParam* Made(T* obj, const char* keyword) {
    obj->keyword = keyword;
    return obj;
}
}

wDemoParam* wListParam::CreateParam(TypeParam type) {
    switch (type) {
    case kTypeColor: return Made(new Colorobj, "Color");
    case kTypeNumber: return Made(new wNumberObject, "Number");
    case kTypeNumber2d: return Made(new wNumber2dObject, "Number2d");
    case kTypeNumber3d: return Made(new wNumber3dObject, "Number3d");
    case kTypeSurface32: return Made(new wSurface32Object, "Surface32");
    case kTypeSurface8: return Made(new wSurface8Object, "Surface8");
    case kTypeGrid: return Made(new wGridObject, "Grille");
    case kTypeString: return Made(new stringobj, "String");
    case kTypeEvent: return Made(new eventobj, "Event");
    default: wErreur("création du parametre failed");
    }
}

wDemoObject* wListParam::Resolve(TypeParam type, int i, const char* c) {
    wWhereParam where(c);
    const char* text = valeurs[i].c_str();
    wDemoParam* obj = glb.partie ? glb.partie->FindParam(text) : nullptr;
    if (!obj) {
        // "Source=img }" names "img ", not the declared img: whatever the new value says of its
        // text, this is what went wrong.
        std::optional<wWhereNote> note;
        const std::string named(text, std::string(text).find_last_not_of(" \t") + 1);
        const wWherePlace here = wWherePlace::Here();
        if (named.size() < std::strlen(text) && glb.partie && glb.partie->FindParam(named.c_str()))
            note.emplace("the value is \"" + EscapeText(text) + "\": the blanks before the \",\" or \"}\" are part "
                         "of it, so it does not name " + EscapeText(named));
        else if (glb.script && here.hasLine) {
            // A name declared elsewhere in the script: the order or the part is what is wrong.
            std::string where = glb.script->declarations.WhereDeclared(named, here.number);
            if (!where.empty() && named.size() < std::strlen(text))
                where += " (and the blanks after the name are part of the value: write it against the \",\" or \"}\")";
            if (!where.empty()) note.emplace(std::move(where));
        }
        obj = CreateParam(type);
        wDemoObject* owner = glb.objet;
        std::string name = (owner ? owner->name : std::string()) + c;
        obj->Init(CopyEvent(owner ? owner->debut : nullptr), CopyEvent(owner ? owner->fin : nullptr), name);
        obj->InitVal(text);
        if (glb.partie) glb.partie->AddFirst(obj);
    }
    if (obj->Is() != type) {
        wWhereNote note("\"" + EscapeText(text) + "\" names " + KindName(obj->Is()) + ", where this parameter takes " +
                        KindName(type));
        wErreur(text, "L'objet n'est pas du bon type");
    }
    return obj;
}

wDemoObject* wListParam::Get(TypeParam type, const char* c) {
    int i = FindParami(c);
    if (i == -1) {
        // A value made from a text has no parameter but its val: the parameter the script wrote
        // (Grille=roto) is what to mend, by naming an object declared with the numbers it needs.
        wWhereParam where(c, madeFrom != nullptr);
        // A name written for it that is off by a letter or two is read by nothing.
        const std::vector<std::string> near = Nearest(c, Unread());
        std::optional<wWhereNote> note;
        if (madeFrom) {
            const std::string text = EscapeText(valeurs[0]);
            note.emplace("\"" + text + "\" makes a " + madeFrom + " of its own from the text alone, which has no " +
                         EscapeText(c) + ": declare a " + madeFrom + " with val=" + text + ", " + EscapeText(c) +
                         "= and the rest it needs before this line, and name it here");
        } else if (!near.empty())
            note.emplace("the line has " + OrList(near) + "=, which this object does not read: write " +
                         EscapeText(c) + "=");
        wErreur(c, "Le paramètre manque");
    }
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
