#pragma once
// The script as a demo maker writes it, in tables: every object keyword with the parameters its
// class reads, and the words its values are made of. The structure-aware fuzzer builds scripts
// from these; the dictionary of the byte-level script fuzzer holds the same words, and a test
// checks both against the names the engine's sources look up.
#include <cstddef>
#include <vector>

namespace grammar {

// What a parameter's value text must describe.
enum class Kind {
    Number, Number2d, Number3d, Surface32, Surface8, Color, Grid, Event, Mvt, Rendu, Object3d,
};

struct Param {
    const char* name;
    Kind kind;
    bool optional = false;
    const char* usual = nullptr;   // the value a demo maker would give it, often chosen
};

// Keywords whose parameters follow one fixed list. The others (Number, Number2d, Number3d,
// Surface32, Surface8, Color, Event, Grille, Layer, Object3d, rendu) read parameters that depend
// on their values and are built by hand.
struct Fixed {
    const char* keyword;
    std::vector<Param> params;
};
const std::vector<Fixed>& FixedClasses();

// Every keyword of the factory, in its order.
const std::vector<const char*>& Keywords();

// The parameters every object reads first.
const std::vector<Param>& CommonParams();

// A Surface32 whose value is "window" reads these too.
const std::vector<Param>& WindowParams();

// The names that the value-dependent classes read besides those of the tables: "val" of every
// value, "setcolor" of a surface, "event" and "num" of a number, "type", "typerendu", "DeformPos"
// and "color" of a rendu, "type", "Mvt" and "pere" of an Object3d.
const std::vector<const char*>& HandBuiltParamNames();

// Parameters by the value that selects them.
struct Choice {
    const char* word;
    std::vector<Param> params;
};
const std::vector<Choice>& GridTypes();        // Grille val=
const std::vector<Choice>& LayerModes();       // Layer Mode= (word: the mode's number)
const std::vector<Choice>& Object3dTypes();    // Object3d type= (every matching prefix counts)
const std::vector<Choice>& RenderTypes();      // rendu typerendu= (every matching prefix counts)
const std::vector<Choice>& Deformations();     // rendu DeformPos=

// The rendu's other settings: its parameter names and the words each understands.
struct Setting {
    const char* name;
    std::vector<const char*> words;
};
const std::vector<Setting>& RenduSettings();

// Words of the value syntaxes.
const std::vector<const char*>& NumberWords();       // equ( mousex mousey bezierx( beziery( spline
const std::vector<const char*>& FormulaOperators();  // binary operators
const std::vector<const char*>& FormulaFunctions();  // one operand
const std::vector<const char*>& FormulaLeaves();     // names that push a value
const std::vector<const char*>& SurfaceWords();      // taille( file( window
const std::vector<const char*>& EventWords();        // time( posrow( zik(
const std::vector<const char*>& ColourWords();       // rgb(
const std::vector<const char*>& LineWords();         // partie(
const std::vector<const char*>& RenduKinds();        // rendu type=: poly
const std::vector<const char*>& StagedImages();      // names of images in the staged data

}
