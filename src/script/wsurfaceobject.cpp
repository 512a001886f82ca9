#include "script/wsurfaceobject.h"

#include <string>
#include <tuple>

#include "script/wcounts.h"
#include "script/wdeclarationhints.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wreaders.h"
#include "utils/decimal.h"
#include "utils/ftoi.h"
#include "utils/werreur.h"
#include "utils/wwhere.h"

namespace {
// "W;H" after "taille(": two words read as integers, blanks allowed around the ";".
void ReadSize(const char*& p, const char* missingSemicolon, int& w, int& h) {
    const char* size = p;
    w = DecimalAtoi(ReadWord(p).c_str());
    SkipSpace(p);
    if (*p != ';') {
        // The width stops at the first character that is no digit: the ";" may well be there.
        wWhereNote note(SizeHint(size, p));
        wErreur(p, missingSemicolon);
    }
    p++;
    SkipSpace(p);
    h = DecimalAtoi(ReadWord(p).c_str());
}

// After "file(": the image's name ends at the first character outside the file-name set (a "/"
// among them), but a name no reader takes is reported as the script wrote it, up to the ")".
struct FileArgument {
    std::string name, written;
    explicit FileArgument(const char* p) {
        const char* q = p;
        written = ReadUntil(q, ')');
        name = ReadFileName(p);
    }
};
}

void wSurface32Object::Init(wListParam& list) {
    wDemoObject::Init(list);
    setcolor = list.FindParami("setcolor") != -1;
    const char* val = list.FindParam("val");
    if (!val) wErreur("", "valeur du parametre non specifie");
    const char* p = val;
    if (!MotCle(p, "taille(")) {
        p += 7;
        int w, h;
        ReadSize(p, "point virgule (;) attendu", w, h);
        surface.Init(w, h);
    } else if (!MotCle(p, "file(")) {
        p += 5;
        FileArgument file(p);
        surface.LoadImg(file.name.c_str(), file.written.c_str());
    } else if (!MotCle(p, "window")) {
        // The window's own numbers are known before any is asked for, so that a missing one is
        // never said to be written as one of the others.
        for (const char* n : {"x1", "x2", "y1", "y2", "mere"}) list.FindParami(n);
        x1 = list.GetNumber("x1");
        x2 = list.GetNumber("x2");
        y1 = list.GetNumber("y1");
        y2 = list.GetNumber("y2");
        mere = list.GetSurface32("mere");
        x1->Run();
        x2->Run();
        y1->Run();
        y2->Run();
        UpdateWindow();
        // The rectangle's right and bottom edges are x2 and y2: below x1 or y1 it holds nothing.
        for (const auto& [low, high, lowName, highName, side] :
             {std::tuple{x1, x2, "x1", "x2", "right"}, std::tuple{y1, y2, "y1", "y2", "bottom"}})
            if (low->Constant() && high->Constant() && FtoI(high->value) < FtoI(low->value))
                ScriptWarning(std::string(highName) + "=" + NumberText(high->value) + " is below " + lowName + "=" +
                              NumberText(low->value) + ": " + highName + " is the window's " + side +
                              " edge, so the window is empty and nothing is drawn into it");
        window = true;
    } else {
        wErreur(val, "ceci n'est pas un parametre de surface32");
    }
    initialised = true;
}

void wSurface32Object::UpdateWindow() {
    surface = wSurface32Window(mere->surface, FtoI(x1->value), FtoI(y1->value), FtoI(x2->value),
                               FtoI(y2->value));
}

void wSurface32Object::Run() {
    if (window) UpdateWindow();
    if (setcolor) surface.SetColor(wRGB(0, 0, 0, 0));   // every byte 0, alpha included
}

void wSurface8Object::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* val = list.FindParam("val");
    if (!val) wErreur("valeur du parametre non specifie");
    const char* p = val;
    if (!MotCle(p, "taille(")) {
        p += 7;
        int w, h;
        ReadSize(p, "point attendu", w, h);
        surface.Init(w, h);
    } else if (!MotCle(p, "file(")) {
        p += 5;
        FileArgument file(p);
        surface.Load(file.name.c_str(), file.written.c_str());
    } else {
        wErreur(val, "ceci n'est pas un parametre de surface32");
    }
    initialised = true;
}
