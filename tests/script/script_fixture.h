/*
 * Lets a test load a script from a string and run it frame by frame. Load passes the text as
 * wTextLines to wDemoScript::Load behind a freshly opened 512x256 screen, and Frame runs the
 * script into a 512x256 frame. Parts and Names walk the linked lists of parts and of each part's
 * objects, from head along Suivant.
 */
#pragma once
#include <string>
#include <vector>

#include "gfx/wsurface16.h"
#include "script/wdemopartie.h"
#include "script/wdemoscript.h"
#include "script/wglbscript.h"
#include "script/wlinesource.h"
#include "script/wlistparam.h"
#include "script/wloadingscreen.h"
#include "script/wtextlines.h"
#include "support/fatal.h"

using TextLines = wTextLines;

// A script loaded from text behind an in-memory loading image, with fatal errors thrown and
// no list records written.
struct ScriptFixture {
    CatchFatal fatal;
    wDemoScript script;
    wLoadingScreen screen;
    wSurface32 frame{512, 256};
    // Restored by the destructor, so later tests see the record path as it was.
    const char* savedRecord = wListParam::recordPath;

    ScriptFixture() { wListParam::recordPath = nullptr; }
    ~ScriptFixture() { wListParam::recordPath = savedRecord; }

    bool Load(const std::string& text) {
        TextLines lines(text);
        screen.Open(wSurface32(512, 256));
        return script.Load(lines, screen);
    }
    void Frame(float time) { script.Run(&frame, time); }

    std::vector<wDemoPartie*> Parts() {
        std::vector<wDemoPartie*> v;
        for (auto* c = script.parties.head; c; c = c->Suivant) v.push_back(c->data);
        return v;
    }
    static std::vector<std::string> Names(wDemoPartie* part) {
        std::vector<std::string> v;
        for (auto* c = part->objets.head; c; c = c->Suivant) v.push_back(c->data->name);
        return v;
    }
};
