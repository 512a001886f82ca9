#pragma once

class wSurface32;

// The timeline script (the loader and the parts come with the script engine).
class wDemoScript {
public:
    wDemoScript() {}
    virtual ~wDemoScript() {}
    void Load(const char* fname);
    void Run(wSurface32* frame, float time);
};
