/*
 * Builds the polygon render list of one mesh from a rendu's keyword values, and on each frame
 * pushes the deformation values into it. Init reads the type first: anything not beginning with
 * "poly" only warns and leaves list null and poly 0, so Run does nothing. Otherwise Init makes a
 * w3dRenduListPoly, reads every keyword string once and maps it through a table onto an integer
 * field of the list. Only the scale number and the movement are kept live; Run copies them into
 * the list.
 */
#include "script/w3drenduobject.h"

#include <string>

#include "3d2/w3drendu.h"
#include "math/matrice.h"
#include "script/w3dmvtobject.h"
#include "script/wcolorobj.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wreaders.h"
#include "script/wstringobj.h"
#include "script/wsurfaceobject.h"
#include "utils/werreur.h"
#include "utils/wwhere.h"

namespace {
struct Choice {
    const char* word;
    int value;
};

// Every keyword that the value begins with takes effect in table order, so the last match
// wins: "flatadds" is "flat" and then "flatadds".
template <size_t N>
void Choose(const stringobj* s, const Choice (&table)[N], int& out) {
    // An absent keyword leaves the field at whatever the list already holds.
    if (!s) return;
    for (const Choice& c : table)
        if (!MotCle(s->text.c_str(), c.word)) out = c.value;
}

const Choice kCalcNormal[] = {{"PointFirst", 1}, {"PolyFirst", 2}, {"PointAlways", 3}, {"PolyAlways", 4}};
const Choice kTransformNormal[] = {{"Poly", 1}, {"Point", 2}, {"PolyPoint", 3}};
const Choice kNormalize[] = {{"First", 1}, {"Always", 2}};
const Choice kTypeColorWords[] = {{"Point", 1}, {"Poly", 2}, {"PolyPoint", 3}};
const Choice kCalcColor[] = {{"NormalFirst", 1}, {"NormalAlways", 2}, {"Uni", 3}};
// The values do not follow table order (EnvMapAlways is 4, TriFirst 3), so the number a word gives
// is its own and not its position.
const Choice kMap[] = {{"LinearFirst", 1}, {"SphericFirst", 2}, {"EnvMapAlways", 4}, {"TriFirst", 3}};
const Choice kFaceVisible[] = {{"FaceVisibleExt", 0}, {"FaceVisibleInt", 1}, {"FaceVisibleIntExt", 2}};
}

w3dRenduObject::w3dRenduObject() = default;
w3dRenduObject::~w3dRenduObject() = default;

void w3dRenduObject::Init(wListParam& l) {
    wDemoObject::Init(l);
    const char* type = l.FindParam("type");
    if (!type) {
        wWhereNote note("the type is missing: a rendu is written with type=poly");
        wErreur(name.c_str(), "Type de l'objet3d non specifie");
    }
    typeText = type;
    if (MotCle(type, "poly")) {
        // Only a poly rendu holds a mesh: this one reads nothing more, so its other parameters
        // are not named one by one; the type is what to mend.
        ScriptWarning("type=" + EscapeText(type) + ": a rendu's type begins with poly, or the rendu builds no mesh: "
                      "its other parameters are not read, and an Object3d that draws with it stops the demo; "
                      "write type=poly");
        // Looks up each parameter still unread, so that none of this line's parameters is left
        // unread.
        for (const std::string& n : l.Unread()) l.FindParam(n.c_str());
        // Still counts as initialised: Run returns at once because poly stays 0, and list stays
        // null.
        initialised = true;
        return;
    }
    // Run relies on this flag to know that list holds a w3dRenduListPoly before casting it.
    poly = 1;
    auto* r = new w3dRenduListPoly;
    list.reset(r);
    r->where = wWherePlace::Here();

    typerendu = l.GetfString("typerendu");
    CalcNormal = l.GetfString("CalcNormal");
    TransformNormal = l.GetfString("TransformNormal");
    Normalize = l.GetfString("Normalize");
    DeformPos = l.GetfString("DeformPos");
    CalcColor = l.GetfString("CalcColor");
    TypeColor = l.GetfString("TypeColor");
    map1 = l.GetfString("map1");
    map2 = l.GetfString("map2");
    FaceVisible = l.GetfString("FaceVisible");
    color = l.GetfColor("color");

    // The render type; the textured ones name their textures, once per matching keyword.
    if (typerendu) {
        struct Type {
            const char* word;
            int value, textures;
        };
        static const Type kTypes[] = {{"filaire", 1, 0}, {"flat", 2, 0},    {"flatadds", 3, 0},
                                      {"gouraud", 4, 0}, {"texture", 5, 1}, {"textureadds", 6, 1},
                                      {"multiAddsAdds", 9, 2}};
        for (const Type& t : kTypes) {
            // MotCle gives 0 when the text begins with the word, so non-matching types are skipped
            // and every matching one overwrites the last: "textureadds" sets 5, then 6, and reads
            // tex1 twice.
            if (MotCle(typerendu->text.c_str(), t.word)) continue;
            r->typerendu = t.value;
            if (t.textures >= 1) tex1 = l.GetSurface32("tex1");
            if (t.textures >= 2) tex2 = l.GetSurface32("tex2");
        }
    }
    // The list sees the value's own surface, so a window rebuilt every frame stays current.
    if (tex1) r->texture = &tex1->surface;
    if (tex2) r->texture2 = &tex2->surface;

    Choose(CalcNormal, kCalcNormal, r->CalcNormal);
    Choose(TransformNormal, kTransformNormal, r->TransformNormal);
    Choose(Normalize, kNormalize, r->Normalize);
    // The four words are tested in turn, so a later match replaces an earlier one; only "Scale"
    // reads the number "scale" and only "rotate" reads the movement "matrice", each then followed
    // by Run.
    if (DeformPos) {
        const char* d = DeformPos->text.c_str();
        if (!MotCle(d, "SpikeFirst")) r->DeformPos = 1;
        if (!MotCle(d, "SpikeAlways")) r->DeformPos = 2;
        if (!MotCle(d, "Scale")) {
            r->DeformPos = 3;
            scale = l.GetNumber("scale");
        }
        if (!MotCle(d, "rotate")) {
            r->DeformPos = 4;
            matrice = l.Get3dMvt("matrice");
        }
    }

    if (color) {
        r->uni = true;
        r->color = color->colour;
    }

    // CalcColor and TypeColor go together: each given without the other is an error.
    if (CalcColor && !TypeColor) wErreur("TypeColor manquant");
    if (TypeColor && !CalcColor) wErreur("CalcColor manquant");
    Choose(TypeColor, kTypeColorWords, r->TypeColor);
    Choose(CalcColor, kCalcColor, r->CalcColor);

    Choose(map1, kMap, r->map1);
    Choose(map2, kMap, r->map2);
    Choose(FaceVisible, kFaceVisible, r->FaceVisible);
    initialised = true;
}

void w3dRenduObject::Run() {
    if (!poly) return;
    auto* r = static_cast<w3dRenduListPoly*>(list.get());
    // Copied every frame so the deformation follows its values as they change; matrice writes
    // straight into the list's deform matrix.
    if (scale) r->scale = scale->value;
    if (matrice) matrice->Calcule(r->deform);
}
