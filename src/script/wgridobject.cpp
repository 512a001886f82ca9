/*
 * Makes a deformation grid from a script line: the val text picks a kind from a keyword table, and
 * Init reads into p0 to p4 the numbers that kind uses (or, for a morph, the two grids and the
 * coefficient). Run then applies that kind's deformation to the grid every frame from their
 * current values. Kind None reads nothing, and Run leaves its grid as it stands.
 */
#include "script/wgridobject.h"

#include <string>
#include <vector>

#include "script/wdeclarationhints.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wreaders.h"
#include "utils/ftoi.h"
#include "utils/werreur.h"
#include "utils/wwhere.h"

namespace {
struct GridKeyword {
    const char* word;
    int type;
};
// Tested in this order; the first prefix wins.
const GridKeyword kGridKeywords[] = {
    {"twirl", wGridObject::kTwirl},   {"boule", wGridObject::kBoule}, {"roto", wGridObject::kRoto},
    {"wobbler", wGridObject::kWobbler}, {"Sol", wGridObject::kSol},   {"Interf", wGridObject::kInterf},
    {"Morph", wGridObject::kMorph},   {"None", wGridObject::kNone},
};
}

void wGridObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* val = list.FindParam("val");
    if (!val) wErreur("valeur du parametre non specifie");
    const GridKeyword* found = nullptr;
    for (const GridKeyword& k : kGridKeywords)
        if (!MotCle(val, k.word)) {
            found = &k;
            break;
        }
    // No keyword matched, so the error is raised with a hint that lists the keywords and those
    // nearest to the first word of val.
    if (!found) {
        // A value made from a text that names no grid keyword was most often meant to name a
        // Grille declared before it (Morph's Grille1=a).
        std::vector<std::string> words;
        for (const GridKeyword& k : kGridKeywords) words.emplace_back(k.word);
        const char* p = val;
        const std::vector<std::string> near = Nearest(ReadWord(p), words);
        const std::string text = EscapeText(val);
        std::string hint = "\"" + text + "\" is no grid keyword (" + OrList(words) + ")";
        // When this grid is made from a parameter's text, that text may have been meant as a name.
        if (list.madeFrom) hint += " nor the name of a Grille declared before this line in its part";
        if (!near.empty()) hint += ": did you mean " + OrList(near) + "?";
        wWhereNote note(hint);
        wErreur(val, "Type de grille non défini");
    }
    type = found->type;
    // Each kind reads only the names it uses, and every kind but Morph starts with Phase.
    switch (type) {
    case kTwirl:
    case kWobbler:
    case kSol:
        p0 = list.GetNumber("Phase");
        break;
    case kBoule:
        p0 = list.GetNumber("Phase");
        p1 = list.GetNumber("x");
        p2 = list.GetNumber("y");
        break;
    case kRoto:
        p0 = list.GetNumber("Phase");
        p1 = list.GetNumber("Etir");
        p2 = list.GetNumber("tx");
        p3 = list.GetNumber("ty");
        break;
    case kInterf:
        p0 = list.GetNumber("Phase");
        p1 = list.GetNumber("Txx");
        p2 = list.GetNumber("Txy");
        p3 = list.GetNumber("Tyx");
        p4 = list.GetNumber("Tyy");
        break;
    case kMorph:
        g1 = list.GetGrid("Grille1");
        g2 = list.GetGrid("Grille2");
        p0 = list.GetNumber("Coeff");
        break;
    default:
        break;
    }
    // The grid is set up once, with 16-pixel cells, after the kind is known.
    grid.Init(16);
    initialised = true;
}

void wGridObject::Run() {
    switch (type) {
    case kTwirl: grid.Twirl(p0->value); break;
    // The centre x and y are truncated to integers by FtoI, while the phase stays fractional.
    case kBoule: grid.Boule(FtoI(p1->value), FtoI(p2->value), p0->value); break;
    case kRoto: grid.Rotozoom(p0->value, p1->value, FtoI(p2->value), FtoI(p3->value)); break;
    case kWobbler: grid.Wobbler(p0->value); break;
    case kSol: grid.Sol(p0->value); break;
    case kInterf:
        grid.Interf(p0->value, FtoI(p1->value), FtoI(p2->value), FtoI(p3->value), FtoI(p4->value));
        break;
    // Morph takes the grids held by g1 and g2 as they stand, together with Coeff.
    case kMorph: grid.Morph(&g1->grid, &g2->grid, p0->value); break;
    default: break;
    }
}
