#pragma once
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

    wDemoEvent* debut = nullptr;
    float debtime = -1.0f;
    wListe<wDemoObject*> objets;
};
