#pragma once
#include <memory>
#include <string>
#include <vector>

#include "script/wdeclarations.h"
#include "script/wevent.h"
#include "script/wtimelinechecks.h"
#include "utils/arbre.h"
#include "utils/wmemory.h"

class wDemoObject;
class wDemoPartie;
class wLineSource;
class wListParam;
class wLoadingScreen;
class wNumberObject;
class wSurface32;
class wSurface32Object;

// The timeline: parts in file order, the built-in number "t" (every object's default time) and
// the built-in surface "default" (the frame, every effect's default destination).
class wDemoScript {
public:
    wDemoScript();
    virtual ~wDemoScript();
    wDemoScript(const wDemoScript&) = delete;
    wDemoScript& operator=(const wDemoScript&) = delete;

    // How a script file's load ended: read (to its end, or to a declaration cut short, which a
    // warning names), or given up because the user ended the program (Escape, a closed window)
    // while it loaded.
    enum class LoadEnd { Read, Quit };
    // Reads the script file (through the packed data file) behind the loading screen.
    LoadEnd Load(const char* file);
    // Parses a script text behind screen; false when a declaration was cut short or the messages
    // read as the screen was shown ended the program (screen.quit): the rest is not read.
    bool Load(wLineSource& buf, wLoadingScreen& screen);

    // One frame: at most one part switch, then the current part runs its objects.
    void Run(wSurface32* dest, float time);

    // The factory: the object of the type word's class, given its events and name, initialised.
    wDemoObject* MakeDemoObject(const char* type, const std::string& name, wListParam& list,
                                std::unique_ptr<wDemoEvent> debut, std::unique_ptr<wDemoEvent> fin);
    wDemoObject* InitDemoObject(wDemoObject* obj, wListParam& list, std::unique_ptr<wDemoEvent> debut,
                                std::unique_ptr<wDemoEvent> fin, const std::string& name);
    // The kind keyword that word names (as the factory reads it: its start, any case), or null.
    static const char* KindOf(const char* word);

    // Every object built while this script is current belongs to it.
    void Adopt(wDemoObject* obj) { owned.push_back(obj); }

    wListe<wDemoPartie*> parties;
    wDemoPartie* CurrentPart = nullptr;
    wCellule<wDemoPartie*>* CurrentPartCell = nullptr;
    wNumberObject* t = nullptr;
    wSurface32Object* default_ = nullptr;
    bool commence = false;
    wNoEvent noevent;
    // The name messages give the script's text: the file's path once Load(file) read it.
    std::string fileName = "script";
    // Where the script being loaded declares each name.
    wDeclarations declarations;
    // What its timeline asks that can never happen; told the song's length once the music is
    // loaded.
    wTimelineChecks timeline;

    // Reads one "name=value" into list; reads nothing at a "}". from, when given, is where the
    // line's text begins: a message may then look at what stands before the parameter.
    bool ReadParam(const char*& line, wListParam& list, const char* from = nullptr);

    // What the script's objects, lists and texts hold, counted with the engine's arrays as the
    // script is read.
    wMemoryShare objectsMemory;

private:
    // False when the declaration lacks a character; expected then says which, and how to mend it.
    bool ReadDeclaration(const char*& line, std::string& expected);
    std::vector<wDemoObject*> owned;
};
