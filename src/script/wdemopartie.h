#pragma once
#include <string>
#include <unordered_map>

#include "utils/arbre.h"

class wDemoEvent;
class wDemoObject;
class wDemoParam;
class wSurface32;

// One part of the timeline: its start event and its objects in run order.
// The part owns its start event and its list cells; the objects belong to the script.
class wDemoPartie {
public:
    wDemoPartie() = default;
    ~wDemoPartie();
    wDemoPartie(const wDemoPartie&) = delete;
    wDemoPartie& operator=(const wDemoPartie&) = delete;

    // Starts, stops and runs the objects for this frame; time is the script time.
    void Run(wSurface32* dest, float time);
    // The first parameter object whose name equals name, ignoring ASCII case; null if none.
    wDemoParam* FindParam(const char* name);
    // Puts obj at the front or the end of the objects.
    void AddFirst(wDemoObject* obj);
    void AddLast(wDemoObject* obj);

    wDemoEvent* debut = nullptr;
    float debtime = -1.0f;
    wListe<wDemoObject*> objets;   // add through AddFirst and AddLast, which keep the lookup

private:
    // The first parameter object of each name, by its name in lower case: every value of a
    // declaration looks a name up, and a part may hold many thousands of objects.
    std::unordered_map<std::string, wDemoParam*> firstParams;
};
