#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "effect_fixture.h"
#include "platform/messagebox.h"
#include "script_fixture.h"
#include "support/fifo.h"
#include "support/image_files.h"
#include "support/loading_image.h"
#include "support/scoped_value.h"
#include "support/stderr_capture.h"
#include "support/temp_dir.h"
#include "support/warnings_capture.h"
#include "utils/datafile.h"
#include "utils/datafile_writer.h"
#include "script/wcounts.h"
#include "utils/wbudgets.h"
#include "utils/wwhere.h"

namespace {
const std::string kPart = "partie(time(0))\n";
const std::string kMvt = "Mvt m { rx=0, ry=0, rz=0, tx=0, ty=0, tz=equ(6 neg), sx=1, sy=1, sz=1}\n";

struct Output {
    std::string out, err;
    bool fatal = false;
    std::string text;   // the fatal's own text, as the system gives it
};

// Loads the script and plays its first frames, as the player does, catching a fatal error.
Output Play(const std::string& script) {
    Output o;
    o.err = StderrOf([&] {
        o.out = WarningsOf([&] {
            try {
                ScriptFixture f;
                if (f.Load(script))
                    for (int k = 0; k < 3; k++) f.Frame(float(k) / 60);
            } catch (const FatalError& e) {
                o.fatal = true;
                o.text = e.text;
            }
        });
    });
    return o;
}

std::string Repeat(char c, size_t n) { return std::string(n, c); }

// A scene of one plate with the given counts, its Object3d on line 4.
std::string PlateScene(const std::string& counts, const char* bevel = "0") {
    const std::string decl = "[time(0)|time(9)] ";
    return kPart + decl + "rendu r { type=poly, typerendu=flat}\n" + decl + kMvt + decl +
           "Object3d o { type=Plaque, Mvt=m, r0=r, dir=0, " + counts + ", t1=1, t2=1, posx=0, posy=0, posz=0, bevel=" +
           bevel + "}\n" + decl + "Scene3d s { Mvt=m, obj=o, Zoom=256}\n";
}
}

// Every kind of mistake says where it is: the fatal errors on standard error (beside their own
// text, which stays as it is), the mistakes that play on in one line each on standard output.
TEST(ScriptMessages, EachMistakeSaysWhereItIs) {
    const std::string decl = "[time(0)|time(9)] ";
    struct Case {
        std::string script;
        const char* text;                 // the fatal's own text; nullptr: the script plays
        std::vector<std::string> err;     // fragments of standard error
        std::vector<std::string> out;     // fragments of standard output
    } cases[] = {
        // A fatal error while loading: file, line number, object, parameter and the line.
        {kPart + "\n" + decl + "Layer fond { Mode=1, x=0, Source=default }\n", "y",
         {"Le paramètre manque: y\n", "  at script line 3, object Layer fond, parameter y\n",
          "  line: [time(0)|time(9)] Layer fond { Mode=1, x=0, Source=default }\n"},
         {}},
        {kPart + decl + "Layer fond { Mode=1, x=0, y=0, Source=img}\n", "img",
         {"ceci n'est pas un parametre de surface32: img\n", "at script line 2, object Layer fond, parameter Source\n"},
         {}},
        {kPart + decl + "Object3d o { type=Cube, Mvt=m }\n", "création du parametre failed",
         {"at script line 2, object Object3d o, parameter Mvt"}, {}},
        // A line without its "}" says so, with the end as it is to be written.
        {kPart + decl + "Number n { val=1\n", "accolade ou virgule attendue",
         {"at script line 2: the line ends before the \"}\" that closes the parameters (an object is declared on one "
          "line): end it with \"}\", as in \"val=1 }\"\n"}, {}},
        // A kind that is no keyword names the nearest ones, or all of them.
        {kPart + decl + "Numbr n { val=1 }\n", "Numbr",
         {"at script line 2: \"Numbr\" is no object kind: did you mean Number?\n"}, {}},
        {kPart + decl + "Lign l { X1=0 }\n", "Lign", {"\"Lign\" is no object kind: did you mean Line?\n"}, {}},
        {kPart + decl + "Sprite s { x=0 }\n", "Sprite",
         {"\"Sprite\" is no object kind: the kinds are GrSpe, Number2d, Number3d, Number, Grille, Surface32, "
          "Surface8, Color, Event, Mvt, Object3d, rendu, Blur, RadialBlur, Texte, EffetGrille, Scene3d, Filament, "
          "Layer, Voxel, ParticulesFontaine, Tortue, bouboule, tirelum, setcolor, Tunnel, Line or designa\n"}, {}},
        {kPart + decl + "{ val=1 }\n", "", {"at script line 2: the kind is missing: the kinds are GrSpe,"}, {}},
        // An event misspelt, or a blank after "partie(": the event as it is to be written.
        {kPart + "[tiem(0)|time(9)] Number n { val=1 }\n", "Evenement non trouvé",
         {"at script line 2: \"tiem\" is no event (an event is time(N), posrow(P;R) or zik(H)): did you mean "
          "time(0)?\n"}, {}},
        {"partie( time(0))\n", "Evenement non trouvé",
         {"at script line 1: a blank stands between \"partie(\" and its event: write the event right after the "
          "bracket, as in partie(time(0))\n"}, {}},
        {kPart + "[time(0)|when(9)] Number n { val=1 }\n", "Evenement non trouvé",
         {"at script line 2: an event is time(N), posrow(P;R) or zik(H)\n"}, {}},
        // A required parameter whose name was written off by a letter names what was written.
        {kPart + decl + "Line l { X1=0, Y1=0, X2=5, Y2=5, Colour=rgb(1;2;3), Mode=0 }\n", "Color",
         {"Le paramètre manque: Color\n  at script line 2, object Line l, parameter Color: the line has Colour=, which "
          "this object does not read: write Color=\n"}, {}},
        {kPart + decl + "Layer fond { Mode=1, x=0, Source=default }\n", "y", {"parameter y\n"}, {}},
        // A value naming an object of another kind names both kinds.
        {kPart + decl + "Number img { val=1 }\n" + decl + "Layer l { Mode=1, x=0, y=0, Source=img}\n", "img",
         {"L'objet n'est pas du bon type: img\n  at script line 3, object Layer l, parameter Source: \"img\" names a "
          "Number, where this parameter takes a Surface32\n"}, {}},
        // A size without its ";", or with a sign.
        {kPart + decl + "Surface32 s { val=taille(64) }\n", ") ",
         {"object Surface32 s: a size is a width and a height separated by \";\": taille(64;64) for a square\n"}, {}},
        {kPart + decl + "Surface8 s { val=taille(64x32) }\n", ") ",
         {"point attendu: ) \n", "object Surface8 s: the width and the height are separated by \";\", as in "
          "taille(64;32)\n"}, {}},
        {kPart + decl + "Surface32 s { val=taille(64 32) }\n", "32) ", {"as in taille(64;32)\n"}, {}},
        // A line too long for the loader says so, rather than only what its cut end lacks.
        {kPart + decl + "Number n { val=1, x=" + Repeat('a', 1100) + "}\n", "accolade ou virgule attendue",
         {"at script line 2, the line is longer than 1023 characters and was cut there\n", "aaa...\n"}, {}},
        // A sign is not a digit: the ";" is there, the size is what is wrong.
        {kPart + decl + "Surface32 s { val=taille(-1;-1) }\n", "-1;-1) ",
         {"point virgule (;) attendu: -1;-1) \n",
          "at script line 2, object Surface32 s: a size is written with digits only"}, {}},
        // Bytes that are no text are shown escaped, in the message and in the line.
        {kPart + decl + "Surface32 s { val=\x01\xff\x1b[2J }\n", "\x01\xff\x1b[2J ",
         {"ceci n'est pas un parametre de surface32: \\x01\\xff\\x1b[2J \n",
          "line: [time(0)|time(9)] Surface32 s { val=\\x01\\xff\\x1b[2J }\n"}, {}},
        // A fatal error while a part plays names the object that raised it.
        {kPart + decl + "Layer8 blur { Mode=8, NbPoint=equ(1 neg), SpriteColor=rgb(1;2;3), x=0, y=0, Source=default}\n",
         "nbpt=0",
         {"BaD TriiP!!: nbpt=0\n  at script line 2, object Layer blur, parameter NbPoint: NbPoint=-1: the blur reaches "
          "NbPoint pixels on each side, a count of 0 or more: write NbPoint=0 or more\n"}, {}},
        // Formula complaints name the object and the parameter, apart from the player's lines.
        {kPart + decl + "Number n { val=equ(t 2 X) }\n", nullptr, {},
         {"script warning: script line 2, object Number n, parameter val: caractere inconnu: [4] X: the names of a "
          "formula are written in lower case: X is x\n"}},
        {kPart + decl + "Number n { val=1, event=time(1), num=equ(t sqrt) }\n", nullptr, {},
         {"script warning: script line 2, object Number n, parameter num: id inconnu: sqrt: the names of a formula "
          "are sin, cos"}},
        {kPart + decl + "Number n { val=equ(t100 *) }\n", nullptr, {},
         {"parameter val: id inconnu: t100: tokens are separated by blanks: t100 is t 100\n"}},
        {kPart + decl + "Number n { val=equ(1e9 t *) }\n", nullptr, {},
         {"parameter val: id inconnu: e9: a formula writes its numbers with digits and \".\" only: 1e9 is "
          "1000000000\n"}},
        {kPart + decl + "Number n { val=equ(t \x01) }\n", nullptr, {},
         {"parameter val: caractere inconnu: [2] \\x01\n"}},
        // A formula written the usual way: formulas take their operands first.
        {kPart + decl + "Number n { val=equ(100 + t * 40) }\n", nullptr, {},
         {"script warning: script line 2, object Number n, parameter val: operande manquante: [4] +: formulas are "
          "written operands first (postfix): 100 + t * 40 is equ(t 40 * 100 +)\n"}},
        {kPart + decl + "Number n { val=equ(-50 t *) }\n", nullptr, {},
         {"operande manquante: [0] -: formulas are written operands first (postfix): 100 + t * 40 is equ(t 40 * 100 "
          "+), and -50 is 50 neg\n"}},
        {kPart + decl + "Number n { val=equ(sin (t) 40 *) }\n", nullptr, {},
         {"operande manquante: [0] sin: formulas are written operands first (postfix): 100 + t * 40 is equ(t 40 * "
          "100 +), and sin(t) is t sin\n"}},
        {kPart + decl + "Number n { val=equ(t - 1) }\n", nullptr, {},
         {"operande manquante: [2] -: formulas are written operands first (postfix): 100 + t * 40 is equ(t 40 * 100 "
          "+)\n"}},
        // Silent mistakes: one line each, and the script plays on as before.
        {kPart + decl + "Number n { val=1, vla=2 }\n", nullptr, {},
         {"script warning: script line 2, object Number n: parameter \"vla\" is not read by this object: it is "
          "ignored\n"}},
        {kPart + decl + "Layer fond { Mode=1, level=3, x=0, y=0, Source=default}\n", nullptr, {},
         {"script warning: script line 2, object Layer fond: parameter \"level\" is not read by this object: it is "
          "ignored\n"}},
        {kPart + decl + "Number n { val=-50}\n", nullptr, {},
         {"object Number n, parameter val: \"-50\" is neither a number nor the name of an object declared before "
          "it in this part: it reads as 0 (a negative number is written as equ(50 neg))\n"}},
        {kPart + decl + "Number pos { val=3}\n" + decl + "Number n { val=1, event=time(1), num=pos}\n" + decl +
             "Number m { val=1, event=time(1), num=pso}\n",
         nullptr, {}, {"script warning: script line 4, object Number m, parameter num: \"pso\" is neither"}},
        {kPart + decl + "Number pos { val=3}\n" + decl + "Number n { val=1, event=time(1), num=pos }\n", nullptr, {},
         {"script line 3, object Number n, parameter num: the value is \"pos \": the blanks before the \",\" or "
          "\"}\" are part of it, so it does not name pos: \"pos \" is neither a number nor the name"}},
        {kPart + decl + "Surface32 src { val=taille(8;8)}\n" + decl + "Layer fond { Mode=1, x=0, y=0, Source=src }\n",
         "src ", {"at script line 3, object Layer fond, parameter Source: the value is \"src \": the blanks"}, {}},
        // A name that this part does not declare before the object, but some line of the script
        // does: the message says where, and so what to move.
        {kPart + decl + "Layer fond { Mode=1, x=0, y=0, Source=img}\n" + decl + "Surface32 img { val=taille(8;8)}\n",
         "img",
         {"ceci n'est pas un parametre de surface32: img\n  at script line 2, object Layer fond, parameter Source: "
          "\"img\" is declared later, at line 3: declare it before the objects that name it\n"}, {}},
        {kPart + decl + "Layer fond { Mode=1, x=0, y=0, Source=img }\n" + decl + "Surface32 img { val=taille(8;8)}\n",
         "img ", {"\"img\" is declared later, at line 3: declare it before the objects that name it (and the blanks "
                  "after the name are part of the value: write it against the \",\" or \"}\")\n"}, {}},
        {kPart + decl + "Number n { val=1, event=time(1), num=pos}\npartie(time(5))\n" + decl + "Number pos { val=3}\n",
         nullptr, {},
         {"script warning: script line 2, object Number n, parameter num: \"pos\" is declared in another part, at "
          "line 4: an object names only what its own part declares before it: \"pos\" is neither a number"}},
        {kPart + decl + "Number n { val=1, event=time(1), num=N}\n", nullptr, {},
         {"parameter num: \"N\" is the object being declared: an object cannot name itself: \"N\" is neither"}},
        {kPart + decl + "setcolor fond { color=rgb(0;0;0)}\n" + decl + "Layer l { Mode=1, x=0, y=0, Source=fond}\n",
         "fond", {"parameter Source: \"fond\" is declared at line 2 as an effect (setcolor), which is no value an "
                  "object can name\n"}, {}},
        {kPart + "[time(0) time(9)] Number n { val=1 }\n", nullptr, {},
         {"script warning: script line 2: '|' expected, the loading stops at this line: [time(0) time(9)] Number n "
          "{ val=1 }\n"}},
        {kPart + "[time(0)|time(9) Number n { val=1 }\n", nullptr, {}, {"line 2: ']' expected"}},
        {kPart + "[time(0)|time(9)] Number n val=1 }\n", nullptr, {}, {"line 2: '{' expected"}},
        // A name runs into a character no name holds: the message says which, and where.
        {kPart + "[time(0)|time(9)] Surface32 my-img { val=taille(8;8) }\n", nullptr, {},
         {"script warning: script line 2: '{' expected (a name holds only the letters a-z and A-Z, digits, \"_\" "
          "and \".\", so \"my-img\" stops at \"-\"), the loading stops at this line: [time(0)|time(9)] Surface32 "
          "my-img { val=taille(8;8) }\n"}},
        {kPart + "[time(0)|time(9)] Surface-32 img { val=taille(8;8) }\n", nullptr, {},
         {"'{' expected (a name holds only the letters a-z and A-Z, digits, \"_\" and \".\", so \"Surface-32\" "
          "stops at \"-\"), the loading"}},
        {kPart + "[time(0)|time(9)] Number caf\xc3\xa9 { val=1 }\n", nullptr, {},
         {"so \"caf\xc3\xa9\" stops at \"\\xc3\"), the loading"}},
        // A position written with a comma: its two numbers are separated by ";".
        {kPart + "[posrow(0,-1)|time(9)] Color c { val=rgb(1;2;3) }\n", nullptr, {},
         {"script line 2: '|' expected (posrow's position and row are separated by \";\", as in posrow(0;-1)), the "
          "loading stops at this line"}},
        {kPart + "[time(0)|posrow(2, 0)] Color c { val=rgb(1;2;3) }\n", nullptr, {},
         {"script line 2: ']' expected (posrow's position and row are separated by \";\", as in posrow(2; 0)), the "
          "loading stops"}},
        {kPart + "[posrow(0,-1)|time(9)] Number n { val=1 }\n", "Evenement non trouvé",
         {"script error: Evenement non trouvé\n  at script line 2: posrow's position and row are separated by \";\", "
          "as in posrow(0;-1)\n"}, {}},
        {kPart + "[posrow(7|time(9)] Number n { val=1 }\n", "Evenement non trouvé",
         {"at script line 2: posrow's position and row are separated by \";\", as in posrow(0;-1)\n"}, {}},
        // A comma inside a value ends the parameter: the one it cut short is named, with the value
        // as it is to be written.
        {kPart + decl + "Color c { val=rgb(20,20,60) }\n", "egale",
         {"BaD TriiP!!: egale\n  at script line 2, object Color c, parameter val: the \",\" ends the value at "
          "\"rgb(20\": the parts of a value are separated by \";\", as in \"rgb(20;20;60)\"\n"}, {}},
        {kPart + decl + "Surface32 s { val=taille(64, 64), setcolor=1 }\n", "egale",
         {"object Surface32 s, parameter val: the \",\" ends the value at \"taille(64\": the parts of a value are "
          "separated by \";\", as in \"taille(64; 64)\"\n"}, {}},
        {kPart + decl + "Number2d m { val=96,4 }\n", "egale",
         {"object Number2d m, parameter val: the \",\" ends the value at \"96\": the parts of a value are separated "
          "by \";\" (96;4) and a decimal point is \".\" (96.4)\n"}, {}},
        {kPart + decl + "Layer fond { Mode=1, x=1,5, y=0, Source=default }\n", "egale",
         {"object Layer fond, parameter x: the \",\" ends the value at \"1\": the parts of a value are separated "
          "by \";\" (1;5) and a decimal point is \".\" (1.5)\n"}, {}},
        {kPart + decl + "Number n { val=equ(t 2,5 *), time=equ(t 1, 2 *) }\n", "egale",
         {"object Number n, parameter val: the \",\" ends the value at \"equ(t 2\": a formula separates its tokens "
          "with blanks and writes a decimal point as \".\", as in \"equ(t 2.5 *)\"\n"}, {}},
        // The other ways a parameter lacks its "=".
        {kPart + decl + "Number n { val 1 }\n", "egale",
         {"at script line 2, object Number n: \"val\" is not followed by \"=\": a parameter is written name=value\n"},
         {}},
        {kPart + decl + "Number n { my-val=1 }\n", "egale",
         {"object Number n: a name holds only the letters a-z and A-Z, digits, \"_\" and \".\", so \"my-val\" stops "
          "at \"-\"\n"}, {}},
        {kPart + decl + "Number n { val=1,, x=2 }\n", "egale",
         {"object Number n: an empty parameter: a \",\" follows the \"{\" or another \",\"\n"}, {}},
        {kPart + decl + "Number n { val=1,\n", "egale",
         {"object Number n: the line ends where a parameter (name=value) or the \"}\" should follow\n"}, {}},
        // A NUL byte ends a line, and a part line too long is cut: neither silently.
        {kPart + std::string(1, '\0') + decl + "Number n { val=1 }\n", nullptr, {},
         {"script warning: script line 2: this line begins with a NUL byte (\\x00): it reads as an empty line and is "
          "ignored\n"}},
        {kPart + decl + "Number n { val=1 }" + std::string(1, '\0') + "\x01 junk\n", nullptr, {},
         {"script warning: script line 2: a NUL byte (\\x00) ends this line after 36 characters: the rest of it is "
          "not read\n"}},
        {kPart + decl + "Number n { val=1 }" + Repeat(' ', 1100) + std::string(1, '\0') + "\n", nullptr, {}, {}},
        {"partie(time(0))" + Repeat(' ', 1100) + decl + "Number n { val=1 }\n", nullptr, {},
         {"script warning: script line 1, the line is longer than 1023 characters and was cut there: what this part "
          "line holds past that point is not read\n"}},
        {"partie(time(0))" + Repeat(' ', 1008) + "\n" + decl + "Number n { val=1 }\n", nullptr, {}, {}},
        // A byte-order mark before the first line is no part of the script.
        {"\xef\xbb\xbf" + kPart + decl + "Number n { val=1 }\n", nullptr, {}, {}},
        // A line of no kind is ignored, so the objects after it join the part before it.
        {kPart + decl + "Number n { val=1 }\npartei(time(5))\n" + decl + "Number m { val=2 }\n", nullptr, {},
         {"script warning: script line 3: this line is neither blank, a comment (\";\" or \"//\"), a part "
          "(\"partie(\") nor an object (\"[\"): it is ignored: partei(time(5))\n"}},
        {kPart + "  partie time(5)\n" + decl + "Number m { val=2 }\n", nullptr, {},
         {"script line 2: this line is neither blank, a comment (\";\" or \"//\"), a part (\"partie(\") nor an "
          "object (\"[\"): it is ignored:   partie time(5)\n"}},
        {kPart + "/ half a comment\n", nullptr, {}, {"script line 2: this line is neither blank"}},
        {kPart + "; a comment\n  // another\n\n \t \n\t;\n" + decl + "Number n { val=1 }\n", nullptr, {}, {}},
        // Lines that end with carriage returns alone reach the loader as one line: said once.
        {"partie(time(0))\r" + decl + "Number n { val=1 }\rpartie(time(9))\r", nullptr, {},
         {"script warning: script line 1: carriage returns without a line feed do not end lines: the lines they "
          "separate are read as this one line (save the file with LF or CR LF line ends)\n"}},
        {"partie(time(0))\r\n" + decl + "Number n { val=1 }\r\r\n\r\n" + decl + "Number m { val=1 }\r", nullptr, {},
         {}},
        // A number with text after it reads as the number alone.
        {kPart + decl + "Layer fond { Mode=1, x=0, y=10px, Source=default}\n", nullptr, {},
         {"script warning: script line 2, object Layer fond, parameter y: \"10px\" is a number followed by other "
          "text: it reads as 10 and \"px\" is ignored\n"}},
        {kPart + decl + "Layer fond { Mode=1, x=0, y=1 0 , Source=default}\n", nullptr, {},
         {"parameter y: \"1 0 \" is a number followed by other text: it reads as 1 and \"0 \" is ignored\n"}},
        {kPart + decl + "Layer fond { Mode=1, x=1;0, y=0, Source=default}\n", nullptr, {},
         {"parameter x: \"1;0\" is a number followed by other text: it reads as 1 and \";0\" is ignored\n"}},
        {kPart + decl + "Number n { val=2.5e-3 }\n", nullptr, {},
         {"object Number n, parameter val: \"2.5e-3 \" is a number followed by other text: it reads as 2.5 and "
          "\"e-3 \" is ignored\n"}},
        // The number read is shown in full, as the float it became: no digits rounded away.
        {kPart + decl + "Number n { val=1234567px }\n" + decl + "Number m { val=16777217px}\n" + decl +
             "Number k { val=1e30m}\n" + decl + "Number j { val=0.1s}\n",
         nullptr, {},
         {"\"1234567px \" is a number followed by other text: it reads as 1234567 and \"px \" is ignored\n",
          "\"16777217px\" is a number followed by other text: it reads as 16777216 and",
          "\"1e30m\" is a number followed by other text: it reads as 1e+30 and \"m\" is ignored\n",
          "it reads as 0.1 and \"s\" is ignored\n"}},
        {kPart + decl + "Number n { val=. }\n", nullptr, {}, {"parameter val: \". \" is neither a number"}},
        // A Number's val is never a name, even of a number declared before it.
        {kPart + decl + "Number base { val=equ(t) }\n" + decl + "Number n { val=base}\n", nullptr, {},
         {"script warning: script line 3, object Number n, parameter val: \"base\" names the Number declared before "
          "it, but a Number's val is a formula, mousex, mousey, a spline or a constant, never a name: it reads as 0; "
          "name base where the value is used (x=base), or give this Number time=base and val=equ(t)\n"}},
        {kPart + decl + "Number n { val=1e3 \t}\n" + decl + "Number m { val=.5}\n" + decl + "Number k { val=7.}\n",
         nullptr, {}, {}},
        // What shows only while the part plays is said once, at the object's line; the script
        // plays on as it would have.
        {kPart + decl + "Tortue e { x=1, y=1, zoom=1, wnb=10, PrecFact=1, Prec2Fact=1, rec=8, src=taille(1;1)}\n",
         nullptr, {},
         {"script warning: script line 2, object Tortue e: wnb=10 and rec=8 ask for 10^8 sprites a frame (wnb to the "
          "power rec), more than ten million: a frame takes long to draw and stops after 1000; lower wnb or rec\n"}},
        {kPart + decl + "Tortue e { x=1, y=1, zoom=1, wnb=6, PrecFact=1, Prec2Fact=1, rec=equ(t 600 * 10 +), src=taille(1;1)}\n",
         nullptr, {}, {"object Tortue e: wnb=6 and rec=10 ask for 6^10 sprites a frame"}},
        {kPart + decl + "Tortue e { x=1, y=1, zoom=1, wnb=3, PrecFact=1, Prec2Fact=1, rec=14, src=taille(1;1)}\n" + decl +
             "Tortue f { x=1, y=1, zoom=1, wnb=1, PrecFact=1, Prec2Fact=1, rec=4096, src=taille(1;1)}\n",
         nullptr, {}, {}},
        // Past its deepest level the walk stops where it stands.
        {kPart + decl + "Tortue f { x=1, y=1, zoom=1, wnb=1, PrecFact=1, Prec2Fact=1, rec=99999, src=taille(1;1)}\n",
         nullptr, {},
         {"script warning: script line 2, object Tortue f: rec=99999 asks for more levels than the pattern goes "
          "down: it stops at 4096 and draws its leaves there; lower rec\n"}},
        {kPart + decl + "Voxel v { mapcoul=taille(512;512), maphaut=taille(512;512), mapsky=taille(512;512), hauteur=0, "
                        "hauteursky=400, posx=0, posy=0, angle=0, fov=0.6, fog=rgb(0;0;0), dest=taille(320;200)}\n",
         nullptr, {},
         {"script warning: script line 2, object Voxel v: the destination is 320x200: a voxel landscape draws into a "
          "frame of 512x256 or larger, and draws nothing into a smaller one\n"}},
        {kPart + decl + "Voxel v { mapcoul=taille(512;512), maphaut=taille(512;512), mapsky=taille(512;512), hauteur=0, "
                        "hauteursky=400, posx=0, posy=0, angle=0, fov=0.6, fog=rgb(0;0;0), dest=taille(640;256)}\n",
         nullptr, {}, {}},
        // A count that draws nothing, a scale of 0: one line each, at the object's line.
        {kPart + decl + "Surface8 f { val=taille(64;64)}\n" + decl +
             "bouboule b { src=f, r=8, c1=rgb(1;1;1), c2=rgb(2;2;2), nbboule=equ(100 neg)}\n" + decl +
             "bouboule c { src=f, r=8, c1=rgb(1;1;1), c2=rgb(2;2;2), nbboule=1e12}\n",
         nullptr, {},
         {"script warning: script line 3, object bouboule b: nbboule=-100: no ball is drawn (a count below 1)\n",
          "script warning: script line 4, object bouboule c: nbboule=1e+12: no ball is drawn (a count past 2147483647 "
          "reads as none)\n"}},
        {kPart + decl + "ParticulesFontaine f { posx=0, posy=0, posz=0, velx=0, vely=0, velz=0, duree=1, "
                        "nbpart=equ(100 neg), fric=1, mas=1, Elas=1, flux=1}\n",
         nullptr, {},
         {"script line 2, object ParticulesFontaine f: nbpart=-100: no particle is drawn (a count below 1)\n"}},
        {kPart + decl + "designa d { Dir=0, X=0, Y=0, nb=0, Taille=8, Rayon=8, color=rgb(1;1;1)}\n" + decl +
             "designa e { Dir=0, X=0, Y=0, nb=equ(t 2 -), Taille=8, Rayon=8, color=rgb(1;1;1)}\n",
         nullptr, {}, {"script line 2, object designa d: nb=0: no row is drawn (a count of 0 or less)\n"}},
        // designa's nb is not truncated: 0.5 draws one row, and 1e12 as many as a frame allows.
        {kPart + decl + "designa d { Dir=0, X=0, Y=0, nb=0.5, Taille=8, Rayon=8, color=rgb(1;1;1)}\n", nullptr, {},
         {}},
        {kPart + decl + "Tortue e { x=1, y=1, zoom=1, wnb=0, PrecFact=1, Prec2Fact=1, rec=3, src=taille(1;1)}\n" +
             decl + "Tortue f { x=1, y=1, zoom=1, wnb=0, PrecFact=1, Prec2Fact=1, rec=0, src=taille(1;1)}\n",
         nullptr, {},
         {"script line 2, object Tortue e: wnb=0: no sprite is drawn (a count below 1)\n",
          "script line 3, object Tortue f: rec=0: the star has no level, so it is one sprite, its top-left at (x, y) (a "
          "star has rec 1 or more)\n"}},
        {kPart + decl + "rendu r { type=poly, typerendu=flat}\n" + decl + kMvt + decl +
             "Object3d o { type=Plaque, Mvt=m, r0=r, dir=0, nbx=0, Nby=4, t1=1, t2=1, posx=0, posy=0, posz=0, "
             "bevel=0}\n",
         nullptr, {},
         {"script line 4, object Object3d o: nbx=0 and Nby=4: the plate has no cell, so nothing is drawn\n"}},
        {kPart + decl + "Layer l { Mode=10, Px=0, Py=0.5, x=0, y=0, Source=default}\n" + decl +
             "Layer k { Mode=10, Px=equ(t), Py=1, x=0, y=0, Source=default}\n",
         nullptr, {},
         {"script line 2, object Layer l: Px=0: a scale of 0 or less draws nothing\n"}},
        {kPart + decl + "Blur b { Mvt=0;0, Etirement=0, Source=default, Couleur=rgb(0;0;0)}\n" + decl +
             "Blur c { Mvt=0;0, Etirement=equ(t 9 *), Source=default, Couleur=rgb(0;0;0)}\n",
         nullptr, {}, {"script line 2, object Blur b: Etirement=0: a blur of radius 0 or less draws nothing\n"}},
        // A movement that scales two axes to 0 is no slip: as a rendu's matrice it moves each vertex
        // only in part (Scene3dFrames.AMatriceScalingTwoAxesTo0Shapes).
        {kPart + decl + "Mvt m { rx=0, ry=0, rz=0, tx=0, ty=0, tz=0, sx=0, sy=1, sz=0}\n" + decl +
             "Mvt n { rx=0, ry=0, rz=0, tx=0, ty=0, tz=0, sx=0, sy=0, sz=0}\n",
         nullptr, {}, {}},
        // The same name twice in a part: values name the first.
        {kPart + decl + "Number n { val=1}\n" + decl + "Number N { val=2}\n" + decl + "Number t { val=2}\n" + decl +
             "setcolor e { color=rgb(1;1;1)}\n" + decl + "Number e { val=2}\n" + decl + "Number e { val=3}\n" +
             "partie(time(5))\n" + decl + "Number n { val=1}\n",
         nullptr, {},
         {"script warning: script line 3, object Number N: \"N\" is declared twice in this part, first at line 2: "
          "values name that one, never this one\n",
          "script line 4, object Number t: \"t\" is the name of a built-in (t, the time of every object; default, the "
          "frame): values name that one, never this one\n",
          "script line 7, object Number e: \"e\" is declared twice in this part, first at line 6:"}},
        // An end before the start, an object that starts after its part has ended.
        {kPart + "[time(5)|time(2)] Number k { val=2}\n[time(3)|time(3)] Number j { val=2}\n"
                 "[posrow(3;16)|posrow(3;8)] Number p { val=2}\n",
         nullptr, {},
         {"script line 2, object Number k: the end time(2) comes before the start time(5): the end is tested from the "
          "frame after the start, so the object shows for one frame\n",
          "script line 4, object Number p: the end posrow(3;8) comes before the start posrow(3;16)"}},
        // Past a position's last row is the next one's start: these ends fire with their starts.
        {kPart + "[posrow(2;-1)|posrow(1;63)] Number a { val=2}\n[posrow(1;70)|posrow(1;63)] Number b { val=2}\n"
                 "[posrow(2;-1)|posrow(2;-5)] Number c { val=2}\n[posrow(2;5)|posrow(1;63)] Number d { val=2}\n",
         nullptr, {},
         {"script line 3: posrow(1;70) names row 70, past the last row of a position (rows 0 to 63): it fires as "
          "position 2 begins, as posrow(2;-1) does\n",
          "script line 5, object Number d: the end posrow(1;63) comes before the start posrow(2;5)"}},
        // Of mixed kinds, only the ends that come first however the part meets the music: a time
        // below 0, and a position the music is past from the first frame. When a position comes on
        // the part's clock is not known, so neither is an end of 0 or more after a posrow start.
        {"partie(posrow(3;-1))\n[posrow(1;-1)|time(-1)] Number a { val=2}\n[time(5)|posrow(0;-1)] Number b { val=2}\n"
         "[time(0)|posrow(-1;63)] Number c { val=2}\n[posrow(4;-1)|time(0)] Number d { val=2}\n"
         "[posrow(4;-1)|time(2)] Number e { val=2}\n[time(2)|posrow(1;-1)] Number f { val=2}\n"
         "[time(5)|posrow(0;0)] Number g { val=2}\n[time(-1)|posrow(0;-1)] Number h { val=2}\n",
         nullptr, {},
         {"script warning: script line 2, object Number a: the end time(-1) comes before the start posrow(1;-1) (the "
          "part's clock starts at 0): the end is tested from the frame after the start, so the object shows for one "
          "frame\n",
          "script warning: script line 3, object Number b: the end posrow(0;-1) comes before the start time(5) (the "
          "music is past it from the first frame): the end is tested from the frame after the start, so the object "
          "shows for one frame\n",
          "script line 4, object Number c: the end posrow(-1;63) comes before the start time(0)"}},
        {kPart + "[time(30)|time(40)] Number j { val=2}\n[time(19)|time(40)] Number k { val=2}\npartie(time(20))\n" +
             decl + "Number n { val=1}\npartie(time(10))\n[time(30)|time(40)] Number m { val=2}\n",
         nullptr, {},
         {"script warning: script line 2, object Number j: the object starts at time(30) of its part, which lasts 20 "
          "seconds (the next part starts at time(20)): it never runs\n",
          "script warning: script line 6: this part starts at time(10), before the part above it (time(20), line 4): "
          "parts start in file order, so this one starts in the frame after that one, which shows for that frame "
          "alone; put the parts in the order they play\n"}},
        // A fatal error that arises while a scene builds its tree names the object it concerns.
        {kPart + decl + "Surface32 img { val=taille(128;256)}\n" + decl +
             "rendu r { type=poly, typerendu=texture, tex1=img}\n" + decl + kMvt + decl +
             "Object3d o { type=Cube, Mvt=m, r0=r}\n" + decl + "Scene3d s { Mvt=m, obj=o, Zoom=256}\n",
         "Texture must be 256*256",
         {"  at script line 3, object rendu r, parameter tex1\n",
          "  line: [time(0)|time(9)] rendu r { type=poly, typerendu=texture, tex1=img}\n"}, {}},
        {kPart + decl + "rendu r { type=poly, typerendu=flat}\n" + decl + kMvt + decl +
             "Object3d top { type=Null, Mvt=m}\n" + decl + "Object3d mid { type=Null, Mvt=m, pere=top}\n" + decl +
             "Object3d o { type=Sph, Mvt=m, r0=r, c1=0.5, c2=0.5, c3=0.5, c4=0.5, c5=0.5, c6=0.5, init=6, stop=4, "
             "bevel=0, pere=mid}\n" + decl + "Scene3d s { Mvt=m, obj=top, Zoom=256}\n",
         "nbpolymax trop petit",
         {"  at script line 6, object Object3d o: a Sph's mesh holds 20000 triangles: init=6 makes 4 x 4^6 of them "
          "(stop keeps more), and each bevel pass makes 8 of each (bevel=0): lower init or bevel (init 7 never fits; "
          "init 4 takes bevel=2 at most)\n"}, {}},
        {PlateScene("nbx=2, Nby=2", "1"), "nbpolymax trop petit",
         {"  at script line 4, object Object3d o: a plate's mesh holds its own 2 x nbx x Nby triangles and no more, "
          "and each bevel pass adds 7 for each: give plates bevel=0\n"}, {}},
        // More triangles facing the camera than a scene draws in a frame.
        {kPart + decl + "rendu r { type=poly, typerendu=flat}\n" + decl +
             "Mvt m { rx=0, ry=0, rz=0, tx=0, ty=0, tz=equ(60 neg), sx=1, sy=1, sz=1}\n" + decl +
             "Object3d o { type=Plaque, Mvt=m, r0=r, dir=0, nbx=300, Nby=200, t1=0.05, t2=0.05, posx=0, posy=0, "
             "posz=60, bevel=0}\n" + decl + "Scene3d s { Mvt=m, obj=o, Zoom=256}\n",
         "void w3dItemSortList::AddItem(w3dItem *item)",
         {"  at script line 5, object Scene3d s: a scene draws at most 100000 triangles a frame: lower the counts of its objects (a "
          "Plaque has 2 x nbx x Nby)\n"}, {}},
        // A plate's count says what is wrong with it: no number, too large, or negative.
        {PlateScene("nbx=equ(0 0 /), Nby=2"), "Plaque : nbx ou Nby n'est pas un nombre",
         {"  at script line 4, object Object3d o\n"},
         {"script warning: script line 4, object Object3d o, parameter nbx: equ(0 0 /) gives NaN at t=0: a formula's "
          "value is to be a finite number"}},
        {PlateScene("nbx=2, Nby=1e308"), "Plaque : nbx ou Nby trop grand", {"  at script line 4, object Object3d o\n"},
         {}},
        {PlateScene("nbx=equ(1 0 /), Nby=2"), "Plaque : nbx ou Nby trop grand", {},
         {"parameter nbx: equ(1 0 /) gives inf at t=0"}},
        {PlateScene("nbx=equ(3000000000 neg), Nby=2"), "Plaque : nbx ou Nby negatif", {}, {}},
        {PlateScene("nbx=2, Nby=equ(1 neg)"), "Plaque : nbx ou Nby negatif", {}, {}},
        // A part line misspelt before the first object: the object has no part, and the message
        // names the line that was meant to start one.
        {"partie time(0)\n" + decl + "Number n { val=1 }\n", "[time(0)|time(9)] Number n { val=1 }",
         {"Objet declare avant la premiere partie: [time(0)|time(9)] Number n { val=1 }\n  at script line 1: no part "
          "starts before the object on line 2: this line is no part line (a part line begins with \"partie(\")\n"
          "  line: partie time(0)\n"},
         {"script warning: script line 1: this line is neither blank"}},
        {decl + "Number n { val=1 }\n", "[time(0)|time(9)] Number n { val=1 }",
         {"Objet declare avant la premiere partie: [time(0)|time(9)] Number n { val=1 }\n  at script line 1\n"}, {}},
    };
    // A turtle of a hundred million sprites stops early: the message tells the budget in force.
    ScopedValue<long long> quick(engineBudgets.turtleSprites, 1000);
    for (const Case& c : cases) {
        const Output o = Play(c.script);
        const std::string shown = c.script.substr(0, 120);
        EXPECT_EQ(o.fatal, c.text != nullptr) << shown << "\n" << o.err;
        if (c.text) {
            EXPECT_EQ(o.text, c.text) << shown;
        }
        for (const std::string& e : c.err) EXPECT_NE(o.err.find(e), std::string::npos) << shown << "\n" << o.err;
        for (const std::string& e : c.out) EXPECT_NE(o.out.find(e), std::string::npos) << shown << "\n" << o.out;
        // One line for each mistake, and none for a script without one.
        EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), long(c.out.size())) << shown << "\n" << o.out;
    }
}

// Every count that makes frames slow gives the turtle's one warning, at the object's line; the
// thresholds are lowered here so that the frames cost little, the wording is the same.
TEST(ScriptMessages, CountsThatMakeFramesSlow) {
    const std::string decl = "[time(0)|time(9)] ";
    ScopedValue<int> rows(engineBudgets.designRows, 1000);
    ScopedValue<long long> fewSprites(manyCounts.sprites, 1000), fewBalls(manyCounts.balls, 1000),
        fewBallPixels(manyCounts.ballPixels, 100000), fewParticles(manyCounts.particles, 1000),
        fewRows(manyCounts.rows, 100);
    const std::pair<std::string, std::string> cases[] = {
        {kPart + decl + "Surface8 f { val=taille(64;64)}\n" + decl +
             "bouboule b { src=f, r=8, c1=rgb(1;1;1), c2=rgb(2;2;2), nbboule=2000}\n",
         "script warning: script line 3, object bouboule b: nbboule=2000 asks for 2000 balls a frame, more than 1000: "
         "a frame takes long to draw; lower nbboule\n"},
        {kPart + decl + "Surface8 f { val=taille(64;64)}\n" + decl +
             "bouboule b { src=f, r=16, c1=rgb(1;1;1), c2=rgb(2;2;2), nbboule=500}\n",
         "script warning: script line 3, object bouboule b: nbboule=500 and r=16 ask for 128000 ball pixels a frame "
         "(nbboule balls of r x r pixels), more than 100000: a frame takes long to draw; lower nbboule or r\n"},
        {kPart + decl + "ParticulesFontaine f { posx=0, posy=0, posz=0, velx=0, vely=0, velz=0, duree=1, "
                        "nbpart=1001, fric=1, mas=1, Elas=1, flux=1}\n",
         "script warning: script line 2, object ParticulesFontaine f: nbpart=1001 asks for 1001 particles a frame (the "
         "whole pool is walked every frame), more than 1000: a frame takes long to draw; lower nbpart\n"},
        {kPart + decl + "designa d { Dir=0, X=0, Y=0, nb=116.5, Taille=8, Rayon=8, color=rgb(1;1;1)}\n",
         "script warning: script line 2, object designa d: nb=116.5 asks for 117 rows a frame, more than 100: a frame "
         "takes long to draw and stops after 1000 rows; lower nb\n"},
        {kPart + decl + "Tortue e { x=1, y=1, zoom=1, wnb=2, PrecFact=1, Prec2Fact=1, rec=10, src=taille(1;1)}\n",
         "script warning: script line 2, object Tortue e: wnb=2 and rec=10 ask for 2^10 sprites a frame (wnb to the "
         "power rec), more than 1000: a frame takes long to draw and stops after 16777216; lower wnb or rec\n"},
        // designa's nb is not truncated: past an int it draws a frame's rows all the same.
        {kPart + decl + "designa d { Dir=0, X=0, Y=0, nb=1e12, Taille=8, Rayon=8, color=rgb(1;1;1)}\n",
         "script warning: script line 2, object designa d: nb=1e+12 asks for 999999995904 rows a frame, more than 100: "
         "a frame takes long to draw and stops after 1000 rows; lower nb\n"},
        // At the thresholds, nothing is said.
        {kPart + decl + "Surface8 f { val=taille(64;64)}\n" + decl +
             "bouboule b { src=f, r=8, c1=rgb(1;1;1), c2=rgb(2;2;2), nbboule=1000}\n" + decl +
             "designa d { Dir=0, X=0, Y=0, nb=100, Taille=8, Rayon=8, color=rgb(1;1;1)}\n" + decl +
             "ParticulesFontaine p { posx=0, posy=0, posz=0, velx=0, vely=0, velz=0, duree=1, nbpart=1000, fric=1, "
             "mas=1, Elas=1, flux=1}\n" + decl +
             "Tortue e { x=1, y=1, zoom=1, wnb=10, PrecFact=1, Prec2Fact=1, rec=3, src=taille(1;1)}\n",
         ""},
    };
    for (const auto& [script, warning] : cases) {
        const Output o = Play(script);
        EXPECT_FALSE(o.fatal) << script << o.err;
        EXPECT_EQ(o.out, warning) << script;
    }
}

// A mistake that shows while a part plays is said once, however many frames show it.
TEST(ScriptMessages, MistakesOfThePlayAreSaidOnce) {
    ScopedValue<long long> quick(engineBudgets.turtleSprites, 100);
    const std::string decl = "[time(0)|time(9)] ";
    const std::string out = WarningsOf([&] {
        ScriptFixture f;
        ASSERT_TRUE(f.Load(kPart + decl + "Tortue e { x=1, y=1, zoom=1, wnb=equ(t 100 * 1 +), PrecFact=1, "
                           "Prec2Fact=1, rec=8, src=taille(1;1)}\n"));
        for (int k = 0; k < 12; k++) f.Frame(float(k) / 10);
    });
    // wnb is 1 on the first frame of the object, 11 by the second: 11^8 passes ten million.
    EXPECT_EQ(out, "script warning: script line 2, object Tortue e: wnb=11 and rec=8 ask for 11^8 sprites a frame (wnb "
                   "to the power rec), more than ten million: a frame takes long to draw and stops after 100; lower "
                   "wnb or rec\n");
}

// A flood of one warning: past the first ten of a kind (the same message but for its names,
// numbers and what follows its first ": "), the rest are counted, and the end of the load says
// how many there were. Kinds are counted apart, and each starts afresh after its count is said.
TEST(ScriptMessages, AFloodOfWarningsIsCounted) {
    TempDir dir;
    datafile.Init("none.wdt");
    WriteLoadingImage();
    std::string script = kPart;
    for (int i = 0; i < 25; i++) script += "stray line " + std::to_string(i) + "\n";
    for (int i = 0; i < 12; i++)
        script += "[time(0)|time(1)] Number n" + std::to_string(i) + " { val=1, unread" + std::string(size_t(i), 'x') + "=1}\n";
    WriteFile("data/flood.wsc", script);
    std::vector<std::string> lines;
    const std::string out = WarningsOf([] {
        ScriptFixture f;
        EXPECT_EQ(f.script.Load("|flood.wsc"), wDemoScript::LoadEnd::Read);
    });
    for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(out.substr(at, end - at));
    ASSERT_EQ(lines.size(), 10u + 10u + 2u) << out;
    struct Case { size_t line; std::string text; } cases[] = {
        {0, "script warning: data\\flood.wsc line 2: this line is neither blank, a comment (\";\" or \"//\"), a part "
            "(\"partie(\") nor an object (\"[\"): it is ignored: stray line 0"},
        {9, "script warning: data\\flood.wsc line 11: this line is neither blank, a comment (\";\" or \"//\"), a part "
            "(\"partie(\") nor an object (\"[\"): it is ignored: stray line 9"},
        {10, "script warning: data\\flood.wsc line 27, object Number n0: parameter \"unread\" is not read by this object: "
             "it is ignored"},
        {19, "script warning: data\\flood.wsc line 36, object Number n9: parameter \"unreadxxxxxxxxx\" is not read by this "
             "object: it is ignored"},
        {20, "script warning: 15 more warnings not shown, like this line is neither blank, a comment (\";\" or "
             "\"//\"), a part (\"partie(\") nor an object (\"[\")..."},
        {21, "script warning: 2 more warnings not shown, like parameter \"unread\" is not read by this object..."},
    };
    for (const Case& c : cases) EXPECT_EQ(lines[c.line], c.text) << c.line;

    // Warnings given later (while the demo plays) are counted afresh, and said when asked (at exit).
    const std::string later = WarningsOf([] {
        for (int i = 0; i < 11; i++) ScriptWarning("stray line " + std::to_string(i));
        for (int i = 0; i < 12; i++) ScriptWarning("other: " + std::to_string(i));
        SayWarningsLeftOut();
        ScriptWarning("other: again");
    });
    EXPECT_EQ(std::count(later.begin(), later.end(), '\n'), 10 + 10 + 2 + 1) << later;
    EXPECT_NE(later.find("stray line 9\nother: 0\n"), std::string::npos) << later;
    EXPECT_NE(later.find("other: 9\nscript warning: 1 more warning not shown, like stray line 0\n"
                         "script warning: 2 more warnings not shown, like other...\nother: again\n"),
              std::string::npos) << later;
}

// Many kinds of warning do not make a table without end: past 255 kinds, the rest share one
// count, so a script of a million different warnings still says a bounded number of lines.
TEST(ScriptMessages, WarningsOfManyKindsShareOneCount) {
    const std::string out = WarningsOf([] {
        for (int i = 0; i < 300; i++) {
            std::string kind;
            for (int k = i; k; k /= 26) kind += char('a' + k % 26);
            for (int n = 0; n < 11; n++) ScriptWarning("kind " + kind + ".");
        }
        SayWarningsLeftOut();
    });
    const long long lines = std::count(out.begin(), out.end(), '\n');
    // 255 kinds of their own, ten lines and a count each; then ten of the rest and their count.
    EXPECT_EQ(lines, 255 * 11 + 11) << out.substr(out.size() - 300);
    EXPECT_NE(out.find("script warning: " + std::to_string(45 * 11 - 10) + " more warnings not shown, of other kinds\n"),
              std::string::npos);
}

// The files a script names: an empty script (on disk or packed) has no data to play, and a
// spline that is no spline says so, whichever layer finds it out.
TEST(ScriptMessages, FilesThatAreNotWhatTheScriptSays) {
    TempDir dir;
    WriteLoadingImage();
    const std::vector<uint8_t> jpeg = {0xff, 0xd8, 0xff, 0xe0, ':', 0x1b, '[', '3', '1', 'm', '\n', 0x00, 0x10};
    WriteFile("data.wdt", BuildDataFile({{"data\\packed.wsc", {}, false}, {"data\\gfx\\photo.jpg", jpeg, true}}));
    WriteFile("data/empty.wsc", std::string());
    WriteFile("data/gfx/disk.jpg", jpeg);
    datafile.Init("data.wdt");
    for (const char* file : {"|empty.wsc", "|packed.wsc"}) {
        ScriptFixture f;
        FatalError e = FatalOf([&] { f.script.Load(file); });
        EXPECT_EQ(e.text, file);
        EXPECT_EQ(e.caption, "Fichier script inaccessible");
    }
    const std::string decl = kPart + "[time(0)|time(9)] Number n { val=";
    Output packed = Play(decl + "bezierx(|gfx\\photo.jpg)}\n");
    EXPECT_TRUE(packed.fatal);
    EXPECT_NE(packed.err.find("Fichier de donnees endommage: data\\gfx\\photo.jpg\n  at script line 2, object Number n, "
                              "parameter val: the spline file \"|gfx\\photo.jpg\" cannot be read as a spline"),
              std::string::npos)
        << packed.err;
    Output disk = Play(decl + "beziery(|gfx\\disk.jpg)}\n");
    EXPECT_FALSE(disk.fatal);
    EXPECT_EQ(disk.out, "script warning: script line 2, object Number n, parameter val: the spline file "
                        "\"|gfx\\disk.jpg\" line 1: ligne ignoree: \\xff\\xd8\\xff\\xe0:\\x1b[31m (a key line holds "
                        "seven fields, each ended by \":\")\n"
                        "script warning: script line 2, object Number n, parameter val: the spline file "
                        "\"|gfx\\disk.jpg\" holds no key: the number reads 0\n");
    // Lines a spline file skips are told once for the file, however many numbers read it.
    WriteFile("data/path.spl", "; a path\n0:0:0:0:0:0:0:\n3:1:2:\n4:5\n2:9:9:9:9:9:9:\n");
    Output path = Play(kPart + "[time(0)|time(9)] Number x { val=bezierx(|path.spl)}\n[time(0)|time(9)] Number y "
                       "{ val=beziery(|PATH.spl)}\n");
    EXPECT_EQ(path.out, "script warning: script line 2, object Number x, parameter val: the spline file \"|path.spl\" "
                        "line 3: ligne ignoree: 3:1:2: (a key line holds seven fields, each ended by \":\"; one more "
                        "line of the file is ignored too)\n");
    EXPECT_EQ(path.err, "");
    datafile.Init("none.wdt");
}

// A file a script names that cannot be read ends the load at once with the line that named it:
// a FIFO, a folder or a device is named for what it is (and never waited on, as opening a FIFO
// the usual way would, for ever), a file that is nowhere says where it was looked for.
TEST(ScriptMessages, FilesThatCannotBeRead) {
    TempDir dir;
    WriteLoadingImage();
    datafile.Init("none.wdt");
    const std::string cwd = std::filesystem::current_path().string();
    for (const char* folder : {"data/gfx/folder.tga", "data/folder.spl", "data/folder.wsc"})
        std::filesystem::create_directories(folder);
    for (const char* fifo : {"data/gfx/fifo.tga", "data/gfx/fifo.jpg", "data/fifo.spl", "data/fifo.wsc"})
        ASSERT_TRUE(MakeFifo(fifo)) << fifo;
    const std::string decl = kPart + "[time(0)|time(9)] ";
    const std::string fifoIs = ": a FIFO, not a regular file)", folderIs = ": a folder, not a regular file)";
    const char* const kUnreadable = "Fichier illisible";
    struct Case {
        std::string script;   // a declaration to play, or the name of the script to load
        const char* fifo;     // the FIFO it may wait on
        std::string text;
        const char* caption;
        std::string at;       // where, on standard error
    } cases[] = {
        {decl + "Surface32 s { val=file(|gfx\\fifo.tga) }\n", "data/gfx/fifo.tga",
         "data\\gfx\\fifo.tga (no none.wdt; on disk at " + cwd + "/data/gfx/fifo.tga" + fifoIs, kUnreadable,
         "at script line 2, object Surface32 s\n"},
        {decl + "Surface32 s { val=file(|gfx\\fifo.jpg) }\n", "data/gfx/fifo.jpg",
         "data\\gfx\\fifo.jpg (no none.wdt; on disk at " + cwd + "/data/gfx/fifo.jpg" + fifoIs, kUnreadable,
         "at script line 2, object Surface32 s\n"},
        {decl + "Surface8 m { val=file(|gfx\\fifo.tga) }\n", "data/gfx/fifo.tga",
         "data\\gfx\\fifo.tga (no none.wdt; on disk at " + cwd + "/data/gfx/fifo.tga" + fifoIs, kUnreadable,
         "at script line 2, object Surface8 m\n"},
        {decl + "Surface32 s { val=file(|gfx\\folder.tga) }\n", "data/gfx/fifo.tga",
         "data\\gfx\\folder.tga (no none.wdt; on disk at " + cwd + "/data/gfx/folder.tga" + folderIs, kUnreadable,
         "at script line 2, object Surface32 s\n"},
        {decl + "Number n { val=bezierx(|fifo.spl) }\n", "data/fifo.spl",
         "data\\fifo.spl (no none.wdt; on disk at " + cwd + "/data/fifo.spl" + fifoIs, kUnreadable,
         "at script line 2, object Number n, parameter val: the spline file \"|fifo.spl\" cannot be read"},
        {decl + "Number n { val=beziery(|folder.spl) }\n", "data/fifo.spl",
         "data\\folder.spl (no none.wdt; on disk at " + cwd + "/data/folder.spl" + folderIs, kUnreadable,
         "at script line 2, object Number n, parameter val: the spline file"},
        {decl + "Number n { val=bezierx(\\dev\\null) }\n", "data/fifo.spl",
         "\\dev\\null (no none.wdt; on disk at /dev/null: a character device, not a regular file)", kUnreadable,
         "at script line 2, object Number n, parameter val"},
        {decl + "Surface32 s { val=file(|gfx\\missing.tga) }\n", "data/gfx/fifo.tga",
         "data\\gfx\\missing.tga (no none.wdt, nor on disk at " + cwd + "/data/gfx/missing.tga)", "Fichier absent",
         "at script line 2, object Surface32 s\n"},
        // The script itself.
        {"|fifo.wsc", "data/fifo.wsc", "data\\fifo.wsc (no none.wdt; on disk at " + cwd + "/data/fifo.wsc" + fifoIs,
         kUnreadable, ""},
        {"|folder.wsc", "data/fifo.wsc",
         "data\\folder.wsc (no none.wdt; on disk at " + cwd + "/data/folder.wsc" + folderIs, kUnreadable, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Output o;
        std::string caption;
        const GuardedRun run = RunWithoutWaitingOn(c.fifo, [&] {
            if (c.script[0] != '|') {
                o = Play(c.script);
                return;
            }
            ScriptFixture f;
            const FatalError e = FatalOf([&] { f.script.Load(c.script.c_str()); });
            o.fatal = !e.caption.empty();
            o.text = e.text;
            caption = e.caption;
        });
        EXPECT_FALSE(run.waited) << "waited for a writer";
        EXPECT_TRUE(o.fatal);
        EXPECT_EQ(o.text, c.text);
        if (caption.empty()) caption = o.err.substr(0, o.err.find(':'));
        EXPECT_EQ(caption, c.caption);
        EXPECT_NE(o.err.find(c.at), std::string::npos) << o.err;
    }
    datafile.Init("none.wdt");
}

// A TGA stored top row first is read bottom row first, as always, so it shows upside down: the
// script plays, and one line says so, naming the file and the line.
TEST(ScriptMessages, ATgaStoredTopRowFirst) {
    TempDir dir;
    datafile.Init("none.wdt");
    WriteFile("data/gfx/top.tga", MakeTga(2, 2, 24, std::vector<uint8_t>(12, 0x40), 0x20));
    WriteFile("data/gfx/alpha.tga", MakeTga(2, 2, 32, std::vector<uint8_t>(16, 0x40), 0x08));
    const std::string decl = kPart + "[time(0)|time(9)] ";
    const Output top = Play(decl + "Surface32 s { val=file(|gfx\\top.tga) }\n" + decl +
                            "Surface32 a { val=file(|gfx\\alpha.tga) }\n");
    EXPECT_FALSE(top.fatal) << top.err;
    EXPECT_EQ(top.out, "script warning: script line 2, object Surface32 s: the TGA file "
                       "\"data\\gfx\\top.tga\" is stored top row first: it is read bottom row first, so it shows "
                       "upside down (store it bottom row first)\n");
}

// An image name that no reader takes, or that goes to a reader its extension does not say, says
// what ended it or why, with the name as it is to be written; a file of a kind no reader takes
// says how to save it.
TEST(ScriptMessages, ImageNamesSayHowToMendThem) {
    TempDir dir;
    datafile.Init("none.wdt");
    WriteFile("data/gfx/pic.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    WriteFile("data/gfx/png.tga", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(64, '\0'));
    WriteFile("data/gfx/png.jpg", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    WriteFile("data/gfx/rle.tga", MakeTgaOf(2, 2, 24, 10, std::vector<uint8_t>(14, 0x40)));
    WriteFile("data/gfx/notes.txt", std::string("hello"));
    WriteFile("data/gfx/huge.tga", MakeTga(16385, 16385, 24, std::vector<uint8_t>(12, 0x40)));
    const std::string decl = kPart + "[time(0)|time(9)] Surface32 s { val=file(";
    const struct Case {
        std::string name;
        const char* caption;   // nullptr: any (the reader's own)
        std::string at;
    } cases[] = {
        {"|gfx\\TEX256.TGA", "File format not supported",
         "the reader is chosen by the last three letters of the name, in lower case: write \"|gfx\\TEX256.tga\" (a "
         "file is found whatever the case of its name)\n"},
        {"|gfx/tex256.tga", "File format not supported",
         "a \"/\" ends the name at \"|gfx\": folders are separated by \"\\\", as in \"|gfx\\tex256.tga\"\n"},
        {"|my sky.jpg", "File format not supported",
         "a blank ends the name at \"|my\": a name holds no blanks: rename the file, as \"|my_sky.jpg\"\n"},
        {"|ciel_\xc3\xa9t\xc3\xa9.tga", "File format not supported",
         "a letter that is not ASCII ends the name at \"|ciel_\": a name holds only the letters a-z and A-Z, digits "
         "and \"_\\.:-~&|\": rename the file with those alone\n"},
        {"|gfx\\pic.bmp", "File format not supported",
         "the demo reads TGA (.tga) and JPEG (.jpg) images only: save it as one of them\n"},
        {"", "File format not supported", "object Surface32 s: no image is named\n"},
        // What the reader found comes first, then how the name would mend it.
        {"|gfx\\pic.png", nullptr,
         "the JPEG decoder says: Not a JPEG file: starts with 0x89 0x50; \"|gfx\\pic.png\" goes to the JPEG reader (the reader is chosen by the last three letters of the name, in "
         "lower case): the demo reads TGA (.tga) and JPEG (.jpg) images only: save it as one of them\n"},
        {"|gfx\\notes.txt", nullptr, "\"|gfx\\notes.txt\" goes to the TGA reader"},
        // A PNG renamed is told for what it is, whatever reader its name picks.
        {"|gfx\\png.tga", nullptr,
         "object Surface32 s: \"data\\gfx\\png.tga\" is a PNG image (it begins with the PNG signature), whatever its "
         "name says: the demo reads TGA (.tga) and JPEG (.jpg) images only: save it as one of them\n"},
        {"|gfx\\png.jpg", nullptr,
         "object Surface32 s: \"data\\gfx\\png.jpg\" is a PNG image (it begins with the PNG signature), whatever its "
         "name says: the demo reads TGA (.tga) and JPEG (.jpg) images only: save it as one of them; the JPEG decoder "
         "says: Not a JPEG file"},
        {"|gfx\\rle.tga", "Format TGA non supporte",
         "object Surface32 s: the TGA file \"data\\gfx\\rle.tga\" is compressed (run-length): save it "
         "uncompressed\n"},
        {"|gfx\\huge.tga", "Image trop grande",
         "object Surface32 s: a 16385x16385 image has 268468225 pixels, more than the 268435456 of a surface\n"},
    };
    for (const Case& c : cases) {
        const Output o = Play(decl + c.name + ") }\n");
        EXPECT_TRUE(o.fatal) << c.name;
        if (c.caption) {
            EXPECT_EQ(o.err.substr(0, o.err.find(':')), c.caption) << o.err;
        }
        EXPECT_NE(o.err.find("  at script line 2, object Surface32 s: "), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(c.at), std::string::npos) << o.err;
    }
}

// A position past the end of the song never fires: said with the line once the song is known.
TEST(ScriptMessages, PositionsPastTheSong) {
    const std::string decl = "[time(0)|time(9)] ";
    const std::string out = WarningsOf([&] {
        ScriptFixture f;
        ASSERT_TRUE(f.Load("partie(posrow(26;0))\n" + decl + "Number n { val=1}\n[posrow(25;63)|posrow(30;-1)] "
                           "Number m { val=1}\n[posrow(0;0)|time(9)] Number k { val=1}\n"));
        f.script.timeline.SongLength(0);   // no music: nothing is known
        f.script.timeline.SongLength(26);
    });
    EXPECT_EQ(out, "script warning: script line 1: posrow(26;0) names song position 26, but the song has 26 (0 to 25): "
                   "it never fires\n"
                   "script warning: script line 3, object Number m: posrow(30;-1) names song position 30, but the "
                   "song has 26 (0 to 25): it never fires\n");
}

// A place kept while loading names a later message as that line and object would, then gives
// the current place back; an empty place leaves the current one.
TEST(ScriptMessages, AKeptPlaceStandsInForTheCurrentOne) {
    wWherePlace kept;
    {
        wWhereLine line("script", 3, "[time(0)|time(9)] rendu r {}", false);
        wWhereObject object("rendu", "r");
        kept = wWherePlace::Here();
    }
    wWhereLine line("script", 9, "[time(0)|time(9)] Scene3d v {}", false);
    wWhereObject object("Scene3d", "v");
    wWhereParam param("obj");
    wWhereNote note("a note of the scene");
    const std::string here = "script line 9, object Scene3d v, parameter obj: a note of the scene";
    {
        wWhereAt at(kept, "tex1");
        EXPECT_EQ(WhereText(), "script line 3, object rendu r, parameter tex1");
        EXPECT_EQ(WhereLine(), "[time(0)|time(9)] rendu r {}");
    }
    EXPECT_EQ(WhereText(), here);
    EXPECT_EQ(WhereLine(), "[time(0)|time(9)] Scene3d v {}");
    wWhereAt none(wWherePlace{});
    EXPECT_EQ(WhereText(), here);
}

// What a terminal or a message box cannot show is escaped; text, in any language, is not.
TEST(ScriptMessages, EscapedText) {
    const std::pair<std::string, std::string> cases[] = {
        {"Le paramètre manque", "Le paramètre manque"},
        {"a\tb", "a\tb"},
        {"\x1b[2J\x7f\r\n", "\\x1b[2J\\x7f\\x0d\\x0a"},
        {"caf\xe9", "caf\\xe9"},                       // Latin-1, not UTF-8
        {"\xc3", "\\xc3"},                             // a sequence cut short
        {"\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},   // overlong, surrogate
        {"\xf0\x9f\x8e\xb5", "\xf0\x9f\x8e\xb5"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeText(c.first), c.second) << c.second;
}

namespace {
std::string boxShown;
void NoHide() {}
void RecordBox(const char* text, const char* caption) { boxShown = std::string(caption) + "|" + text; }
const platform::ErrorBoxSteps kBoxRecorder = {NoHide, RecordBox};

// The real fatal path where a user reads the box, inside a script line and an object.
[[noreturn]] void FailInScript() {
    setenv("DISPLAY", ":0", 1);
    unsetenv("CI");
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    platform::UseErrorBoxes();
    platform::SetErrorBoxSteps(&kBoxRecorder);
    std::atexit([] { std::fprintf(stderr, "box: %s\n", boxShown.c_str()); });
    wWhereLine line("data\\script.wsc", 7, "[time(0)|time(9)] Layer fond {\x01}", false);
    wWhereObject object("Layer", "fond");
    wErreur("y", "Le paramètre manque");
}
}

// The box shows the place and the line below the message, as standard error does.
TEST(ScriptMessagesDeathTest, TheBoxSaysWhereToo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string at = "at data\\\\script.wsc line 7, object Layer fond";
    const std::string line = "line: \\[time\\(0\\)\\|time\\(9\\)\\] Layer fond \\{\\\\x01\\}";
    EXPECT_EXIT(FailInScript(), testing::ExitedWithCode(255),
                "^Le paramètre manque: y\n  " + at + "\n  " + line + "\nbox: Le paramètre manque\\|y\n\n" + at +
                    "\n" + line + "\n$");
}

// A message that pointed the wrong way says the real cause and how to mend it; a fatal error of a
// playing part names the line of the object that raised it, as a load-time one does.
TEST(ScriptMessages, EachMessageSaysTheRealCause) {
    const std::string decl = "[time(0)|time(9)] ";
    const std::string scene = decl + "rendu r { type=poly, typerendu=flat}\n" + decl + kMvt;
    struct Case {
        std::string script;
        const char* text;                 // the fatal's own text; nullptr: the script plays
        std::vector<std::string> err;     // fragments of standard error
        std::vector<std::string> out = {};   // fragments of the warnings, one line each
        std::string notErr = "";          // what standard error must not hold
    } cases[] = {
        // Blanks where one word is read: the loading stops there, as it always has.
        {kPart + decl + "Particules Fontaine f { posx=0 }\n", nullptr, {},
         {"script warning: script line 2: '{' expected (a kind is one word: \"Particules Fontaine\" is "
          "ParticulesFontaine), the loading stops at this line"}},
        {kPart + decl + "Number 2d n { val=1;2 }\n", nullptr, {}, {"(a kind is one word: \"Number 2d\" is Number2d)"}},
        {kPart + decl + "Particules Fontaine { posx=0 }\n", "Particules",
         {"Type d'objet demo non prévu: Particules\n  at script line 2: \"Particules\" is no object kind: a kind is "
          "one word: \"Particules Fontaine\" is ParticulesFontaine\n"}},
        {kPart + decl + "Number n val=1 }\n", nullptr, {},
         {"script line 2: '{' expected (the \"{\" that opens the parameters is missing: write \"Number n { val=\"), "
          "the loading stops at this line"}},
        {kPart + decl + "Layer my layer { Mode=1 }\n", nullptr, {},
         {"'{' expected (an object line holds its kind and one name before the \"{\": a name is one word, so \"my "
          "layer\" is to be written my_layer)"}},
        // A parameter given twice: its first value is read.
        {kPart + decl + "Line l { X1=0, Y1=0, X2=5, Y2=5, X2=9, Color=rgb(1;2;3), Mode=0 }\n", nullptr, {},
         {"script warning: script line 2, object Line l: parameter \"X2\" is given twice: the first, X2=5, is read, "
          "and X2=9 is ignored; give it once\n"}},
        {kPart + decl + "Number n { val=1, vla=2, VLA=3 }\n", nullptr, {},
         {"script warning: script line 2, object Number n: parameter \"vla\" is not read by this object: it is "
          "ignored\n"}},
        // A rendu of another type builds no mesh: said at the rendu, and the Object3d says why.
        {kPart + decl + "rendu r { type=pol, typerendu=flat}\n" + decl + kMvt + decl +
             "Object3d o { type=Cube, Mvt=m, r0=r}\n",
         "o",
         {"rendu de type non polygone pour un objet polygone: o\n  at script line 4, object Object3d o: the rendu r is "
          "of type=pol, which builds no mesh: write type=poly on its line\n"},
         {"script warning: script line 2, object rendu r: type=pol: a rendu's type begins with poly, or the rendu "
          "builds no mesh: its other parameters are not read, and an Object3d that draws with it stops the demo; "
          "write type=poly\n"}},
        {kPart + scene + decl + "Object3d o { type=Cub, Mvt=m, r0=r}\n", "o",
         {"Type de l'objet3d non specifie: o\n  at script line 4, object Object3d o: \"Cub\" is no Object3d type: "
          "did you mean Cube?\n"}},
        {kPart + scene + decl + "Object3d o { type=Box, Mvt=m, r0=r}\n", "o",
         {"\"Box\" is no Object3d type: the types are Test, Sph, Plaque, Sphere, Cube, Metaball or Null\n"}},
        {kPart + scene + decl + "Object3d o { Mvt=m, r0=r}\n", "o",
         {"the type is missing: an Object3d's type is Test, Sph, Plaque, Sphere, Cube, Metaball or Null\n"}},
        // A ball's sprite too large names the radius, not a surface the script never declared.
        {kPart + decl + "Surface8 f { val=taille(64;64)}\n" + decl +
             "bouboule b { src=f, r=100000, c1=rgb(1;1;1), c2=rgb(2;2;2), nbboule=1}\n",
         "wSurface8::Init(int,int)",
         {"Surface8 trop grande: wSurface8::Init(int,int)\n  at script line 3, object bouboule b, parameter r: "
          "r=100000: each ball is drawn from a sprite of r x r pixels, here 10000000000, more than the 268435456 a "
          "surface holds: lower r\n"},
         {"nbboule=1 and r=65536 ask for"}},
        {kPart + decl + "Layer blur { Mode=8, NbPoint=equ(3 neg), SpriteColor=rgb(1;2;3), x=0, y=0, Source=default}\n",
         "nbpt=0", {"  at script line 2, object Layer blur, parameter NbPoint: NbPoint=-3: the blur"}},
        // A grid made from a text has no numbers; a name that is no grid keyword names no grid.
        {kPart + decl + "Surface32 tex { val=taille(256;256)}\n" + decl + "EffetGrille e { Texture=tex, Grille=roto}\n",
         "Phase",
         {"Le paramètre manque: Phase\n  at script line 3, object EffetGrille e, parameter Grille: \"roto\" makes a "
          "Grille of its own from the text alone, which has no Phase: declare a Grille with val=roto, Phase= and the "
          "rest it needs before this line, and name it here\n"}},
        {kPart + decl + "Grille m { val=Morph, Grille1=a, Grille2=b, Coeff=0.5}\n", "a",
         {"Type de grille non défini: a\n  at script line 2, object Grille m, parameter Grille1: \"a\" is no grid "
          "keyword (twirl, boule, roto, wobbler, Sol, Interf, Morph or None) nor the name of a Grille declared "
          "before this line in its part\n"}},
        {kPart + decl + "Grille g { val=rota, Phase=1}\n", "rota",
         {"at script line 2, object Grille g: \"rota\" is no grid keyword (twirl, boule, roto, wobbler, Sol, Interf, "
          "Morph or None): did you mean roto?\n"}},
        // A window's own numbers are never named as written for the missing one.
        {kPart + decl + "Surface32 w { val=window, x2=8, y1=0, y2=8, mere=default}\n", "x1",
         {"Le paramètre manque: x1\n  at script line 2, object Surface32 w, parameter x1\n"}, {}, "the line has"},
        {kPart + decl + "Surface32 w { val=window, X=0, x2=8, y1=0, y2=8, mere=default}\n", "x1",
         {"parameter x1: the line has X=, which this object does not read: write x1=\n"}},
        // Fatal errors of a playing part name the line.
        {kPart + decl + "Mvt c { rx=0, ry=0, rz=0, tx=0, ty=0, tz=0, sx=0, sy=1, sz=1}\n" + decl +
             "Object3d o { type=Null, Mvt=c}\n" + decl + "Scene3d s { Mvt=c, obj=o, Zoom=256}\n",
         "matrice non inversable",
         {"Error: matrice non inversable\n  at script line 4, object Scene3d s\n  line: [time(0)|time(9)] Scene3d s "
          "{ Mvt=c, obj=o, Zoom=256}\n"}},
        {kPart + scene + decl + "Object3d o { type=Sph, Mvt=m, r0=r, c1=0.5, c2=0.5, c3=0.5, c4=0.5, c5=0.5, "
                                "c6=0.5, init=2, stop=0, bevel=13}\n" + decl + "Scene3d s { Mvt=m, obj=o, Zoom=256}\n",
         "plus de place pour le clip", {"BaD TriiP!!: plus de place pour le clip\n  at script line 5, object Scene3d s"}},
    };
    for (const Case& c : cases) {
        const Output o = Play(c.script);
        const std::string shown = c.script.substr(0, 160);
        EXPECT_EQ(o.fatal, c.text != nullptr) << shown << "\n" << o.err;
        if (c.text) {
            EXPECT_EQ(o.text, c.text) << shown;
        }
        for (const std::string& e : c.err) EXPECT_NE(o.err.find(e), std::string::npos) << shown << "\n" << o.err;
        for (const std::string& e : c.out) EXPECT_NE(o.out.find(e), std::string::npos) << shown << "\n" << o.out;
        if (!c.notErr.empty()) {
            EXPECT_EQ(o.err.find(c.notErr), std::string::npos) << shown << "\n" << o.err;
        }
        EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), long(c.out.size())) << shown << "\n" << o.out;
    }
}

// A slip that plays on without a word is told, with its line, and plays as before.
TEST(ScriptMessages, SilentSlipsAreTold) {
    const std::string decl = "[time(0)|time(9)] ";
    const std::string scene = decl + "rendu r { type=poly, typerendu=flat}\n" + decl + kMvt;
    const std::string whole = ": the numbers of an event are whole numbers, written in digits\n";
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        // Events read other than as written.
        {kPart + "[time(x)|time()] Number n { val=1 }\n",
         {"script warning: script line 2: time(x) reads as time(0)" + whole,
          "script warning: script line 2: time() reads as time(0)" + whole}},
        {kPart + "[time(posrow)|time(1e1)] Number n { val=1 }\n",
         {"script line 2: time(posrow) reads as time(0)" + whole, "script line 2: time(1e1) reads as time(1)" + whole}},
        {"partie(time(2.5))\n" + decl + "Number n { val=1 }\n", {"script line 1: time(2.5) reads as time(2)" + whole}},
        {kPart + "[posrow(0.9;5)|posrow( 1 ; 7 )] Number n { val=1 }\n",
         {"script line 2: posrow(0.9;5) reads as posrow(0;5)" + whole}},
        {kPart + "[posrow(0;64)|posrow(1;99)] Number n { val=1 }\n",
         {"script warning: script line 2: posrow(0;64) names row 64, past the last row of a position (rows 0 to 63): "
          "it fires as position 1 begins, as posrow(1;-1) does\n",
          "script line 2: posrow(1;99) names row 99, past the last row of a position (rows 0 to 63): it fires as "
          "position 2 begins, as posrow(2;-1) does\n"}},
        {kPart + "[time(-1)|time( 5 )] Number n { val=1 }\n[posrow(0;63)|posrow(+2;-1)] Number m { val=1 }\n", {}},
        // A metaball's mode outside its presets draws nothing.
        {kPart + scene + decl + "Object3d o { type=Metaball, Mvt=m, r0=r, r1=r, mode=7}\n" + decl +
             "Object3d p { type=Metaball, Mvt=m, r0=r, r1=r, mode=4}\n",
         {"script warning: script line 4, object Object3d o: mode=7: a metaball's mode is 0 to 4; any other draws "
          "nothing\n"}},
        // A formula that gives no finite number: once, at the formula's line, when it first does.
        {kPart + decl + "Number n { val=equ(t 0 /) }\n" + decl + "Number l { val=equ(0 ln) }\n" + decl +
             "Line x { X1=equ(1000 exp), Y1=0, X2=5, Y2=5, Color=rgb(1;2;3), Mode=0 }\n",
         {"script warning: script line 2, object Number n, parameter val: equ(t 0 /) gives NaN at t=0: a formula's "
          "value is to be a finite number (a division by 0, ln of 0 or less and exp past 88 give none), or what "
          "reads it draws wrong\n",
          "script line 3, object Number l, parameter val: equ(0 ln) gives -inf at t=0",
          "script line 4, object Line x, parameter X1: equ(1000 exp) gives inf at t=0"}},
        // Rectangles and scales that draw nothing.
        {kPart + decl + "Surface32 w { val=window, x1=100, x2=50, y1=0, y2=8, mere=default}\n" + decl +
             "Surface32 v { val=window, x1=0, x2=8, y1=8, y2=equ(t), mere=default}\n",
         {"script warning: script line 2, object Surface32 w: x2=50 is below x1=100: x2 is the window's right edge, "
          "so the window is empty and nothing is drawn into it\n"}},
        {kPart + decl + "Surface32 w { val=window, x1=0, x2=8, y1=9, y2=8, mere=default}\n",
         {"object Surface32 w: y2=8 is below y1=9: y2 is the window's bottom edge"}},
        {kPart + scene + decl + "Object3d o { type=Cube, Mvt=m, r0=r}\n" + decl + "Scene3d s { Mvt=m, obj=o, Zoom=0}\n",
         {"script warning: script line 5, object Scene3d s: Zoom=0: the scene is projected onto its centre, so "
          "nothing is drawn\n"}},
        {kPart + scene + decl + "Mvt z { rx=0, ry=0, rz=0, tx=0, ty=0, tz=0, sx=0, sy=0, sz=0}\n" + decl +
             "Object3d o { type=Cube, Mvt=z, r0=r}\n" + decl + "Scene3d s { Mvt=m, obj=o, Zoom=256}\n" + decl +
             "Mvt y { rx=0, ry=0, rz=0, tx=0, ty=0, tz=0, sx=0, sy=1, sz=0}\n" + decl +
             "Object3d p { type=Cube, Mvt=y, r0=r}\n",
         {"script warning: script line 5, object Object3d o: Mvt=z scales sx, sy and sz by 0: the object (and what "
          "hangs from it) shrinks to a point, so nothing of it is drawn\n"}},
        // Parts out of file order: the one above shows for a frame.
        {"partie(posrow(2;-1))\n" + decl + "Number n { val=1 }\npartie(posrow(1;10))\n" + decl + "Number m { val=1 }\n",
         {"script warning: script line 3: this part starts at posrow(1;10), before the part above it (posrow(2;-1), "
          "line 1): parts start in file order"}},
        {"partie(time(5))\n" + decl + "Number n { val=1 }\npartie(time(5))\npartie(posrow(0;0))\npartie(time(1))\n",
         {}},
        // A count read every frame that comes to draw nothing, and a star of no level.
        {kPart + decl + "Tortue e { x=1, y=1, zoom=1, wnb=equ(t 1 -), PrecFact=1, Prec2Fact=1, rec=3, src=taille(1;1)}\n" +
             decl + "Tortue f { x=1, y=1, zoom=1, wnb=2, PrecFact=1, Prec2Fact=1, rec=equ(t 1 -), src=taille(1;1)}\n",
         {"script warning: script line 2, object Tortue e: wnb=-1: no sprite is drawn (a count below 1)\n",
          "script warning: script line 3, object Tortue f: rec=-1: the star has no level, so it is one sprite"}},
    };
    for (const auto& [script, warnings] : cases) {
        const Output o = Play(script);
        EXPECT_FALSE(o.fatal) << script << o.err;
        for (const std::string& w : warnings) EXPECT_NE(o.out.find(w), std::string::npos) << script << "\n" << o.out;
        EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), long(warnings.size())) << script << "\n" << o.out;
    }
}

// A formula that comes to give no finite number while it plays is told when it first does, once,
// at its line, however many frames follow.
TEST(ScriptMessages, AFormulaGivingNoNumberIsToldOnce) {
    const std::string out = WarningsOf([&] {
        ScriptFixture f;
        ASSERT_TRUE(f.Load(kPart + "[time(0)|time(9)] Number n { val=equ(0.15 t - ln) }\n"));
        for (int k = 0; k < 12; k++) f.Frame(float(k) / 10);
    });
    EXPECT_EQ(out.rfind("script warning: script line 2, object Number n, parameter val: equ(0.15 t - ln) gives NaN at "
                        "t=0.2", 0),
              0u)
        << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}
