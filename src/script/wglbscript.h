#pragma once
#include <set>
#include <string>

class wDemoScript;
class wDemoPartie;
class wDemoObject;

// The script's global context: which script, which part, which object is being initialised and
// the clock that time events compare with. Valid while the script loads and while a frame runs.
class wGlbScript {
public:
    wDemoScript* script = nullptr;
    wDemoPartie* partie = nullptr;
    wDemoObject* objet = nullptr;
    int unused = 0;
    float time = 0.0f;
    // The spline files (lower case) whose skipped lines were told: several numbers may read one
    // file, and once is enough.
    std::set<std::string> splinesTold;
};

extern wGlbScript glb;
