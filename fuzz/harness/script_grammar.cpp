/*
 * Builds the grammar tables declared in the header. Each table is a function-local static, made on
 * its first call and returned by reference, so every caller sees the same vectors for the life of
 * the program. Small helpers in an anonymous namespace shorten the common parameter shapes.
 * Entries that need another kind or flag are written as braced Param initialisers, relying on the
 * struct's defaults for the omitted members.
 */
#include "script_grammar.h"

namespace grammar {

namespace {
// Usual value for the texture surfaces of GrSpe, EffetGrille, Tunnel and the render types; it is
// the file( form of the first staged image.
const char* const kTexture = "file(|gfx\\tex256.tga)";
// Required number; usual stays null unless given.
Param N(const char* name, const char* usual = nullptr) { return {name, Kind::Number, false, usual}; }
// Optional number with no usual value.
Param OptN(const char* name) { return {name, Kind::Number, true}; }
// Required 32-bit surface, with an optional usual value.
Param S32(const char* name, const char* usual = nullptr) { return {name, Kind::Surface32, false, usual}; }
// Required colour; optional and usual take the Param defaults (false, null).
Param C(const char* name) { return {name, Kind::Color}; }
}

// The order follows the factory. "Grille" is the keyword, while the matching parameter kind is
// Kind::Grid.
const std::vector<const char*>& Keywords() {
    static const std::vector<const char*> k = {
        "GrSpe", "Number2d", "Number3d", "Number", "Grille", "Surface32", "Surface8", "Color", "Event", "Mvt",
        "Object3d", "rendu", "Blur", "RadialBlur", "Texte", "EffetGrille", "Scene3d", "Filament", "Layer",
        "Voxel", "ParticulesFontaine", "Tortue", "bouboule", "tirelum", "setcolor", "Tunnel", "Line", "designa",
    };
    return k;
}

// Mvt is listed here because its nine parameters are fixed: three rotations, three translations
// and three scales, with the scales usually 1. Parameters of kind Mvt, Grid, Object3d or Rendu
// (Scene3d's Mvt and obj, EffetGrille's Grille) need such a value declared earlier in the part.
// Filament's "barre" and ParticulesFontaine's "image" are optional surfaces. The image still
// carries a usual value, "taille(12;12)".
const std::vector<Fixed>& FixedClasses() {
    static const std::vector<Fixed> c = {
        {"GrSpe", {S32("Texture", kTexture)}},
        {"Blur", {{"Mvt", Kind::Number2d}, N("Etirement"), S32("Source"), C("Couleur")}},
        {"RadialBlur", {N("Mvtx", "256"), N("Mvty", "128"), N("Distx", "0.6"), N("Disty", "0.6"), N("Power", "0.97"),
                        N("ajout", "0"), N("Type", "0")}},
        {"Texte", {S32("Dest")}},
        {"EffetGrille", {S32("Texture", kTexture), {"Grille", Kind::Grid}}},
        {"Scene3d", {{"Mvt", Kind::Mvt}, N("Zoom", "256"), OptN("x"), OptN("y"), OptN("tri"), {"obj", Kind::Object3d}}},
        {"Filament", {{"barre", Kind::Surface32, true}, S32("Filament", "taille(512;24)")}},
        {"Voxel", {S32("mapcoul", "file(|gfx\\voxel\\voxcoul.tga)"), S32("maphaut", "file(|gfx\\voxel\\voxhaut.tga)"),
                   S32("mapsky", "file(|gfx\\voxel\\voxsky.tga)"), N("hauteur"), N("hauteursky", "400"), N("posx"),
                   N("posy"), N("angle"), N("fov", "0.6"), C("fog")}},
        {"ParticulesFontaine", {{"image", Kind::Surface32, true, "taille(12;12)"}, N("posx"), N("posy"), N("posz", "200"),
                                N("velx"), N("vely"), N("velz"), N("duree", "1.5"), N("nbpart", "500"), N("fric", "1"),
                                N("mas", "0.05"), N("Elas", "0.7"), N("flux", "8")}},
        {"Tortue", {N("x", "248"), N("y", "120"), N("zoom", "0.5"), N("wnb", "5"), N("PrecFact", "0.55"),
                    N("Prec2Fact", "0.45"), N("rec", "3"), S32("src", "file(|gfx\\glow16.tga)")}},
        {"bouboule", {{"src", Kind::Surface8, false, "taille(512;256)"}, OptN("x"), OptN("y"), N("r", "100"), C("c1"),
                      C("c2"), N("nbboule", "12")}},
        {"tirelum", {N("type"), N("power")}},
        {"setcolor", {C("color")}},
        {"Tunnel", {S32("Texture", kTexture), N("TailleGrid", "8"), N("Fov", "150"), N("anglex"), N("angley"),
                    N("anglez"), N("translationz")}},
        {"Line", {N("X1"), N("Y1"), N("X2"), N("Y2"), C("Color"), N("Mode")}},
        {"designa", {N("Dir"), N("X"), N("Y"), N("nb", "5"), N("Taille", "48"), N("Rayon"), C("color")}},
        {"Mvt", {N("rx"), N("ry"), N("rz"), N("tx"), N("ty"), N("tz"), N("sx", "1"), N("sy", "1"), N("sz", "1")}},
    };
    return c;
}

// Both are optional: the destination surface and the time.
const std::vector<Param>& CommonParams() {
    static const std::vector<Param> p = {{"dest", Kind::Surface32, true}, {"time", Kind::Number, true}};
    return p;
}

// The bounds usually span 0–256 horizontally and 0–128 vertically. "mere" is a required surface
// with no usual value.
const std::vector<Param>& WindowParams() {
    static const std::vector<Param> p = {N("x1", "0"), N("x2", "256"), N("y1", "0"), N("y2", "128"), S32("mere")};
    return p;
}

// Only names, with no kinds. "setcolor" and "Mvt" are also keywords; here they are parameter
// names.
const std::vector<const char*>& HandBuiltParamNames() {
    static const std::vector<const char*> n = {"val", "setcolor", "event", "num", "type", "typerendu",
                                               "DeformPos", "color", "pere", "Mvt"};
    return n;
}

// Morph reads two further grids, so grid values can nest. "None" reads nothing beyond the type
// word.
const std::vector<Choice>& GridTypes() {
    static const std::vector<Choice> g = {
        {"twirl", {N("Phase")}},
        {"boule", {N("Phase"), N("x"), N("y")}},
        {"roto", {N("Phase"), N("Etir"), N("tx"), N("ty")}},
        {"wobbler", {N("Phase")}},
        {"Sol", {N("Phase")}},
        {"Interf", {N("Phase"), N("Txx"), N("Txy"), N("Tyx"), N("Tyy")}},
        {"Morph", {{"Grille1", Kind::Grid}, {"Grille2", Kind::Grid}, N("Coeff")}},
        {"None", {}},
    };
    return g;
}

// The mode numbers "0" to "11" are words in text form. The one Surface8 parameter object is shared
// by modes 3 and 4.
const std::vector<Choice>& LayerModes() {
    static const Param kSurf8{"surf8", Kind::Surface8, false, "file(|gfx\\tex256.tga)"};
    static const std::vector<Choice> m = {
        {"0", {}}, {"1", {}}, {"2", {N("level")}}, {"3", {kSurf8}}, {"4", {kSurf8, N("SpriteLevel")}},
        {"5", {C("SpriteColor")}}, {"6", {}}, {"7", {N("level")}}, {"8", {N("NbPoint"), C("SpriteColor")}},
        {"9", {}}, {"10", {N("Px"), N("Py")}}, {"11", {}},
    };
    return m;
}

// Per the header, every matching prefix counts. A type of "Sphere" therefore matches both "Sph"
// and "Sphere", and reads Sph's ten parameters as well as r0. Metaball is the only type that reads
// two rendus.
const std::vector<Choice>& Object3dTypes() {
    // The rendu parameter shared by every type except Null.
    static const Param kR0{"r0", Kind::Rendu};
    static const std::vector<Choice> t = {
        {"Null", {}},
        {"Cube", {kR0}},
        {"Sphere", {kR0}},
        {"Sph", {N("c1", "0.6"), N("c2", "0.6"), N("c3", "0.6"), N("c4", "0.5"), N("c5", "0.5"), N("c6", "0.5"),
                 N("init", "3"), N("stop", "0"), N("bevel", "2"), kR0}},
        {"Plaque", {{"typecoeff", Kind::Number, true}, N("dir", "0"), N("nbx", "10"), N("Nby", "10"), N("posx"),
                    N("posy"), N("posz"), N("t1", "0.7"), N("t2", "0.7"), N("bevel", "0"), kR0}},
        {"Metaball", {N("mode", "1"), kR0, {"r1", Kind::Rendu}}},
        {"Test", {kR0}},
    };
    return t;
}

// Prefixes count here too: "textureadds" also matches "texture", but both entries read the same
// tex1. Only multiAddsAdds reads two textures.
const std::vector<Choice>& RenderTypes() {
    static const Param kTex1{"tex1", Kind::Surface32, false, kTexture};
    static const Param kTex2{"tex2", Kind::Surface32, false, kTexture};
    static const std::vector<Choice> r = {
        {"filaire", {}}, {"flat", {}}, {"flatadds", {}}, {"gouraud", {}},
        {"texture", {kTex1}}, {"textureadds", {kTex1}}, {"multiAddsAdds", {kTex1, kTex2}},
    };
    return r;
}

// "rotate" reads a movement matrix, so a rendu using it needs an Mvt declared before it.
const std::vector<Choice>& Deformations() {
    static const std::vector<Choice> d = {
        {"SpikeFirst", {}}, {"SpikeAlways", {}}, {"Scale", {N("scale")}}, {"rotate", {{"matrice", Kind::Mvt}}},
    };
    return d;
}

// map1 and map2 accept the same four words.
const std::vector<Setting>& RenduSettings() {
    static const std::vector<Setting> s = {
        {"CalcNormal", {"PointFirst", "PolyFirst", "PointAlways", "PolyAlways"}},
        {"TransformNormal", {"Poly", "Point", "PolyPoint"}},
        {"Normalize", {"First", "Always"}},
        {"TypeColor", {"Point", "Poly", "PolyPoint"}},
        {"CalcColor", {"NormalFirst", "NormalAlways", "Uni"}},
        {"map1", {"LinearFirst", "SphericFirst", "EnvMapAlways", "TriFirst"}},
        {"map2", {"LinearFirst", "SphericFirst", "EnvMapAlways", "TriFirst"}},
        {"FaceVisible", {"FaceVisibleExt", "FaceVisibleInt", "FaceVisibleIntExt"}},
    };
    return s;
}

// Words that take arguments include their opening parenthesis; mousex, mousey and spline stand
// alone.
const std::vector<const char*>& NumberWords() {
    static const std::vector<const char*> w = {"equ(", "mousex", "mousey", "bezierx(", "beziery(", "spline"};
    return w;
}

const std::vector<const char*>& FormulaOperators() {
    static const std::vector<const char*> w = {"+", "-", "*", "/"};
    return w;
}

// Each takes one operand.
const std::vector<const char*>& FormulaFunctions() {
    static const std::vector<const char*> w = {"sin", "cos", "exp", "ln", "neg", "abs"};
    return w;
}

// Names that push a value onto a formula.
const std::vector<const char*>& FormulaLeaves() {
    static const std::vector<const char*> w = {"t", "x", "time", "rnd"};
    return w;
}

// "window" makes the surface also read WindowParams.
const std::vector<const char*>& SurfaceWords() {
    static const std::vector<const char*> w = {"taille(", "file(", "window"};
    return w;
}

const std::vector<const char*>& EventWords() {
    static const std::vector<const char*> w = {"time(", "posrow(", "zik("};
    return w;
}

const std::vector<const char*>& ColourWords() {
    static const std::vector<const char*> w = {"rgb("};
    return w;
}

const std::vector<const char*>& LineWords() {
    static const std::vector<const char*> w = {"partie("};
    return w;
}

const std::vector<const char*>& RenduKinds() {
    static const std::vector<const char*> w = {"poly"};
    return w;
}

// These are written in the same form as the file( arguments above: a leading '|' and backslash
// separators.
const std::vector<const char*>& StagedImages() {
    static const std::vector<const char*> w = {
        "|gfx\\tex256.tga", "|gfx\\glow16.tga", "|gfx\\fonds\\mire.tga", "|gfx\\voxel\\voxcoul.tga",
        "|gfx\\voxel\\voxhaut.tga", "|gfx\\voxel\\voxsky.tga",
    };
    return w;
}

}
