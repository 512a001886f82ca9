// The object factory: the one place that knows the script's object keywords.
#include <string>
#include <vector>

#include "script/w3dmvtobject.h"
#include "script/w3dobjbaseobject.h"
#include "script/w3drenduobject.h"
#include "script/wcolorobj.h"
#include "script/wdeclarationhints.h"
#include "script/wdemoobject.h"
#include "script/wdemoscript.h"
#include "script/weffect3dscene.h"
#include "script/weffectblurs.h"
#include "script/weffectbouboule.h"
#include "script/weffectfilament.h"
#include "script/weffectfills.h"
#include "script/weffectfontaine.h"
#include "script/weffectgrids.h"
#include "script/weffectlayer.h"
#include "script/weffectlines.h"
#include "script/weffecttortue.h"
#include "script/weffecttunnel.h"
#include "script/weffectvoxel.h"
#include "script/weventobj.h"
#include "script/wglbscript.h"
#include "script/wgridobject.h"
#include "script/wlistparam.h"
#include "script/wnumbernd.h"
#include "script/wnumberobject.h"
#include "script/wreaders.h"
#include "script/wsurfaceobject.h"
#include "utils/werreur.h"
#include "utils/wwhere.h"

namespace {
// There is one maker per keyword, and each returns a new, default-built object of its kind to the
// caller.
template <class T>
wDemoObject* Make() {
    return new T;
}

struct Keyword {
    const char* word;
    wDemoObject* (*make)();
};

// Tested in this order, the first prefix match wins: "Number2d" and "Number3d" stand before
// "Number".
const Keyword kKeywords[] = {
    {"GrSpe", Make<wDemoEffectGrilleSpeciale>},
    {"Number2d", Make<wNumber2dObject>},
    {"Number3d", Make<wNumber3dObject>},
    {"Number", Make<wNumberObject>},
    {"Grille", Make<wGridObject>},
    {"Surface32", Make<wSurface32Object>},
    {"Surface8", Make<wSurface8Object>},
    {"Color", Make<Colorobj>},
    {"Event", Make<eventobj>},
    {"Mvt", Make<w3dmvtObject>},
    {"Object3d", Make<w3dObjBaseObject>},
    {"rendu", Make<w3dRenduObject>},
    {"Blur", Make<wDemoEffectBlur>},
    {"RadialBlur", Make<wDemoEffectRadialBlur>},
    {"Texte", Make<wDemoEffectTexte>},
    {"EffetGrille", Make<wDemoEffectGrille>},
    {"Scene3d", Make<wDemoEffect3dScene>},
    {"Filament", Make<wDemoEffectFilament>},
    {"Layer", Make<wDemoEffectLayer>},
    {"Voxel", Make<wDemoEffectVoxel>},
    {"ParticulesFontaine", Make<wDemoEffectParticulesFontaine>},
    {"Tortue", Make<wDemoEffectTortue>},
    {"bouboule", Make<wDemoEffectBouboule>},
    {"tirelum", Make<wDemoEffectTirelum>},
    {"setcolor", Make<wDemoEffectSetColor>},
    {"Tunnel", Make<wDemoEffectTunnel>},
    {"Line", Make<wDemoEffectLine>},
    {"designa", Make<wDemoEffectDesign1>},
};
}

// Returns the table's own keyword string for the first entry that matches, or null; MotCle gives
// zero on a match.
const char* wDemoScript::KindOf(const char* word) {
    for (const Keyword& k : kKeywords)
        if (!MotCle(word, k.word)) return k.word;
    return nullptr;
}

wDemoObject* wDemoScript::MakeDemoObject(const char* type, const std::string& name, wListParam& list,
                                         std::unique_ptr<wDemoEvent> debut, std::unique_ptr<wDemoEvent> fin) {
    for (const Keyword& k : kKeywords) {
        // Example: for "Number3d", "GrSpe" and "Number2d" give nonzero and are skipped, then
        // "Number3d" gives zero and is made.
        if (MotCle(type, k.word)) continue;
        wDemoObject* obj = k.make();
        // The keyword is set before InitDemoObject so that its where-context and its messages name
        // the kind.
        obj->keyword = k.word;
        return InitDemoObject(obj, list, std::move(debut), std::move(fin), name);
    }
    // The kind is the first word after the "]": a slip of the keyboard, or a name written alone.
    std::vector<std::string> kinds;
    for (const Keyword& k : kKeywords) kinds.emplace_back(k.word);
    const std::vector<std::string> near = Nearest(type, kinds);
    // An empty type gets its own message rather than a list of near words.
    std::string hint = *type ? "\"" + EscapeText(type) + "\" is no object kind" : std::string("the kind is missing");
    // A hint from KindHint takes the place of the suggestions; without one, the near matches are
    // offered, or the full list when none is near.
    if (std::string kind = KindHint(type, name); !kind.empty())
        hint += ": " + kind;
    else
        hint += near.empty() ? ": the kinds are " + OrList(kinds) : ": did you mean " + OrList(near) + "?";
    // The note is alive while wErreur is called, so the hint goes with that error.
    wWhereNote note(hint);
    wErreur(type, "Type d'objet demo non prévu");
}

wDemoObject* wDemoScript::InitDemoObject(wDemoObject* obj, wListParam& list, std::unique_ptr<wDemoEvent> debut,
                                         std::unique_ptr<wDemoEvent> fin, const std::string& name) {
    wWhereObject where(obj->keyword, name.c_str());
    // glb.objet is set before Init because Resolve names a value built from text after this object
    // and copies this object's start and end events into it.
    glb.objet = obj;
    // The events are released here, and the object takes them over.
    obj->wDemoObject::Init(debut.release(), fin.release(), name);
    // The kind's Init reads its parameters, which marks each one it finds as read.
    obj->Init(list);
    // A misspelt parameter name is otherwise ignored without a word; so is a parameter given
    // twice, whose first value alone is read. A name read by nothing is said once.
    for (int i = 0; i < list.CurNb; i++) {
        if (list.WasRead(i)) continue;
        const std::string& p = list.noms[i];
        // Finds the first entry with the same name, ignoring case; it stops at i at the latest,
        // because entry i matches itself.
        int first = 0;
        while (!IEquals(list.noms[first].c_str(), p.c_str())) first++;
        // Example: with entries x, X and y where x was read, at i=1 first is 0 and read, so X is
        // said to be given twice. An unread name whose earlier twin is also unread is told only at
        // the first.
        if (first == i)
            ScriptWarning("parameter \"" + EscapeText(p) + "\" is not read by this object: it is ignored");
        else if (list.WasRead(first))
            ScriptWarning("parameter \"" + EscapeText(p) + "\" is given twice: the first, " +
                          EscapeText(list.noms[first] + "=" + list.valeurs[first]) + ", is read, and " +
                          EscapeText(p + "=" + list.valeurs[i]) + " is ignored; give it once");
    }
    return obj;
}
